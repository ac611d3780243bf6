// Reading and checking animator controller files; every fault names the file and the state.
#include "engine/anim/animator_controller.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/log.h"

namespace engine {

using nlohmann::json;

namespace {

// Turns an animator controller's JSON into a read-only AnimatorController whose transitions and
// conditions refer to states and parameters by index instead of by name. The typed getters here
// check one field at a time and end in fail, which throws, so parse stops at the first fault it
// meets. parse keeps a fixed order because later steps look up names gathered earlier: parameters,
// then for each layer the state names, the states' contents, the any-state transitions and the
// default state. load puts a mutex-guarded cache, keyed by path, in front of loadFile and parse.
class Reader {
 public:
  explicit Reader(std::string file) : file_(std::move(file)) {}

  // Because this never returns, callers can use a value right after a check without an else
  // branch. An empty where drops out together with its separator, giving "file: problem".
  [[noreturn]] void fail(const std::string& where, const std::string& problem) const {
    throw EngineError(file_ + ": " + where + (where.empty() ? "" : ": ") + problem);
  }

  // Only the keys a part may carry; a typo such as "lenght" is caught here.
  void onlyKeys(const json& j, std::initializer_list<const char*> keys, const std::string& where) const {
    // key() exists for JSON objects only, so parse tests is_object on a part before passing it
    // here.
    for (auto it = j.begin(); it != j.end(); ++it) {
      bool known = std::any_of(keys.begin(), keys.end(), [&](const char* k) { return it.key() == k; });
      if (!known) fail(where, "unknown field \"" + it.key() + "\"");
    }
  }

  // An absent optional field gives def, but a present field of the wrong type fails even when it
  // is optional. An empty string passes; callers that need a real name test for that themselves.
  std::string text(const json& j, const char* key, const std::string& where, bool required,
                   const std::string& def = {}) const {
    if (!j.contains(key)) {
      if (required) fail(where, std::string("field \"") + key + "\" is missing");
      return def;
    }
    if (!j[key].is_string()) fail(where, std::string("field \"") + key + "\" must be a text");
    return j[key].get<std::string>();
  }

  // Whole numbers count as numbers too, so "length": 2 reads as 2.0. With required set, def is
  // never returned.
  float number(const json& j, const char* key, const std::string& where, bool required, float def) const {
    if (!j.contains(key)) {
      if (required) fail(where, std::string("field \"") + key + "\" is missing");
      return def;
    }
    if (!j[key].is_number()) fail(where, std::string("field \"") + key + "\" must be a number");
    double v = j[key].get<double>();
    if (!std::isfinite(v)) fail(where, std::string("field \"") + key + "\" must be a finite number");
    return static_cast<float>(v);
  }

  bool boolean(const json& j, const char* key, const std::string& where, bool def) const {
    if (!j.contains(key)) return def;
    if (!j[key].is_boolean()) fail(where, std::string("field \"") + key + "\" must be true or false");
    return j[key].get<bool>();
  }

  const json& array(const json& j, const char* key, const std::string& where, bool required) const {
    // The result is a reference, so the empty list must outlive the call; being static it does,
    // and callers can loop over an optional list without testing for it.
    static const json empty = json::array();
    if (!j.contains(key)) {
      if (required) fail(where, std::string("field \"") + key + "\" is missing");
      return empty;
    }
    if (!j[key].is_array()) fail(where, std::string("field \"") + key + "\" must be a list");
    return j[key];
  }

 private:
  std::string file_;
};

std::string stateWhere(const std::string& layer, const std::string& state) {
  return "layer \"" + layer + "\", state \"" + state + "\"";
}

}  // namespace

// Also used while parse is still filling the layer, when it sees only the states added so far;
// that is how a repeated name is noticed.
int AnimatorLayer::findState(std::string_view wanted) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == wanted) return static_cast<int>(i);
  return -1;
}

// The index found here is stored in conditions, so the order of parameters_ must stay as it is
// once the layers are read.
int AnimatorController::findParameter(std::string_view wanted) const {
  for (size_t i = 0; i < parameters_.size(); ++i)
    if (parameters_[i].name == wanted) return static_cast<int>(i);
  return -1;
}

// Fills a local controller and hands it out only at the end, so a throw part way leaves nothing
// half built. The file argument serves for messages and the name; nothing is read from disk here.
std::shared_ptr<const AnimatorController> AnimatorController::parse(const json& doc, const std::string& file) {
  Reader r(file);
  if (!doc.is_object()) r.fail("", "a controller must be a JSON object");
  auto c = std::make_shared<AnimatorController>();
  c->file_ = file;
  // The name is the file name without folder and extension: "animators/cat.json" gives "cat".
  c->name_ = std::filesystem::path(file).stem().string();

  // The two forms exclude each other: beside "layers", a top-level "states" or "default" is an
  // unknown field.
  const bool layered = doc.contains("layers");
  if (layered)
    r.onlyKeys(doc, {"parameters", "layers"}, "");
  else
    r.onlyKeys(doc, {"parameters", "default", "states", "anyState"}, "");

  // Parameters first: conditions refer to them.
  for (const json& p : r.array(doc, "parameters", "", false)) {
    if (!p.is_object()) r.fail("parameters", "each parameter must be an object");
    AnimatorParameter param;
    param.name = r.text(p, "name", "parameters", true);
    std::string where = "parameter \"" + param.name + "\"";
    // Runs after the name is read so that the message can say which parameter has the odd field.
    r.onlyKeys(p, {"name", "type", "default"}, where);
    if (param.name.empty()) r.fail("parameters", "a parameter has an empty name");
    if (c->findParameter(param.name) >= 0) r.fail(where, "is declared twice");
    std::string type = r.text(p, "type", where, true);
    if (type == "bool") {
      param.type = AnimatorParameterType::Bool;
      param.defaultValue = r.boolean(p, "default", where, false) ? 1 : 0;
    } else if (type == "int") {
      param.type = AnimatorParameterType::Int;
      if (p.contains("default")) {
        if (!p["default"].is_number_integer()) r.fail(where, "field \"default\" must be a whole number");
        param.defaultValue = p["default"].get<int>();
      }
    } else if (type == "trigger") {
      param.type = AnimatorParameterType::Trigger;
      // A trigger therefore starts from the struct's defaultValue of 0, not set.
      if (p.contains("default")) r.fail(where, "a trigger has no default");
    } else {
      r.fail(where, "field \"type\" must be bool, int or trigger, not \"" + type + "\"");
    }
    c->parameters_.push_back(std::move(param));
  }

  // Points into doc, which outlives the loop below. The flat form counts as one layer whose
  // document is the whole file, so both forms go through the same code.
  std::vector<const json*> layerDocs;
  if (layered) {
    const json& ls = r.array(doc, "layers", "", true);
    if (ls.empty()) r.fail("", "\"layers\" is empty; layer 0 is required");
    for (const json& l : ls) {
      if (!l.is_object()) r.fail("layers", "each layer must be an object");
      layerDocs.push_back(&l);
    }
  } else {
    layerDocs.push_back(&doc);
  }

  for (size_t li = 0; li < layerDocs.size(); ++li) {
    const json& ld = *layerDocs[li];
    AnimatorLayer layer;
    // An unnamed layer is called after its index, so the second one becomes "Layer 1".
    layer.name = layered ? r.text(ld, "name", "layer " + std::to_string(li), false, "Layer " + std::to_string(li))
                         : std::string("Base Layer");
    std::string lwhere = "layer \"" + layer.name + "\"";
    // The flat form had its keys checked at the top, where "parameters" is allowed as well.
    if (layered) r.onlyKeys(ld, {"name", "default", "states", "anyState"}, lwhere);
    const json& states = r.array(ld, "states", lwhere, true);
    if (states.empty()) r.fail(lwhere, "has no states");

    // Pass one: names, so that transitions may point forward.
    for (const json& s : states) {
      if (!s.is_object()) r.fail(lwhere, "each state must be an object");
      AnimatorState st;
      st.name = r.text(s, "name", lwhere + ", a state", true);
      if (st.name.empty()) r.fail(lwhere, "a state has an empty name");
      // Tested before the push, otherwise the state would find itself. Transitions name their
      // target, so two states of one name could not be told apart.
      if (layer.findState(st.name) >= 0) r.fail(stateWhere(layer.name, st.name), "the name is used twice");
      layer.states.push_back(std::move(st));
    }

    // Holds layer by reference and is called only in pass two, when the names are complete. A
    // state may name itself as its target.
    auto target = [&](const json& t, const std::string& where) {
      std::string to = r.text(t, "to", where, true);
      int index = layer.findState(to);
      if (index < 0) r.fail(where, "transition to unknown state \"" + to + "\"");
      return index;
    };
    // Builds the transitions of a state's "transitions", its "next" and the layer's "anyState", so
    // the three obey the same rules.
    auto transition = [&](const json& t, const std::string& where, bool fromAny) {
      if (!t.is_object()) r.fail(where, "each transition must be an object");
      r.onlyKeys(t, {"to", "duration", "exitTime", "when"}, where);
      AnimatorTransition tr;
      tr.target = target(t, where);
      tr.duration = r.number(t, "duration", where, false, 0.0f);
      if (tr.duration < 0) r.fail(where, "field \"duration\" must not be negative");
      tr.exitTime = r.number(t, "exitTime", where, false, -1.0f);
      // An absent exit time is stored as -1, so the sign alone would also reject a transition
      // without one. The contains test limits the fault to a negative number written in the file.
      if (t.contains("exitTime") && tr.exitTime < 0) r.fail(where, "field \"exitTime\" must not be negative");
      if (fromAny && t.contains("exitTime")) r.fail(where, "a transition from any state has no exit time");
      for (const json& w : r.array(t, "when", where, false)) {
        if (!w.is_object()) r.fail(where, "each condition must be an object");
        std::string pname = r.text(w, "param", where, true);
        int pi = c->findParameter(pname);
        if (pi < 0) r.fail(where, "condition on unknown parameter \"" + pname + "\"");
        AnimatorCondition cond;
        cond.parameter = pi;
        // The parameter's declared type decides which keys a condition may carry: "equals" on a
        // bool or "is" on a trigger is an unknown field.
        switch (c->parameters_[pi].type) {
          case AnimatorParameterType::Bool:
            r.onlyKeys(w, {"param", "is"}, where);
            if (!w.contains("is") || !w["is"].is_boolean())
              r.fail(where, "condition on bool \"" + pname + "\" needs \"is\": true or false");
            cond.test = w["is"].get<bool>() ? AnimatorCondition::Test::IsTrue : AnimatorCondition::Test::IsFalse;
            break;
          case AnimatorParameterType::Trigger:
            r.onlyKeys(w, {"param"}, where);
            cond.test = AnimatorCondition::Test::Trigger;
            break;
          case AnimatorParameterType::Int: {
            r.onlyKeys(w, {"param", "equals", "notEquals", "greater", "less"}, where);
            static const std::pair<const char*, AnimatorCondition::Test> tests[] = {
                {"equals", AnimatorCondition::Test::Equals},
                {"notEquals", AnimatorCondition::Test::NotEquals},
                {"greater", AnimatorCondition::Test::Greater},
                {"less", AnimatorCondition::Test::Less}};
            // Counts the comparisons present, since exactly one fits in a condition. { "greater":
            // 1, "less": 5 } gives 2 and is refused; that range takes two entries in "when", as
            // all conditions must hold.
            int found = 0;
            for (auto& [key, test] : tests) {
              if (!w.contains(key)) continue;
              if (!w[key].is_number_integer())
                r.fail(where, "condition on int \"" + pname + "\": \"" + key + "\" must be a whole number");
              cond.test = test;
              cond.value = w[key].get<int>();
              ++found;
            }
            if (found != 1)
              r.fail(where, "condition on int \"" + pname + "\" needs one of equals, notEquals, greater, less");
            break;
          }
        }
        tr.conditions.push_back(cond);
      }
      // Without either, nothing would say when to leave the state. For transitions from any state,
      // which may not have an exit time, this means at least one condition is needed.
      if (tr.conditions.empty() && tr.exitTime < 0) r.fail(where, "a transition needs conditions or an exit time");
      return tr;
    };

    // Pass two: everything else.
    for (size_t si = 0; si < states.size(); ++si) {
      const json& s = states[si];
      // Pass one added one state per entry or threw, so index si means the same state in both
      // lists. The reference stays valid because pass two adds no states.
      AnimatorState& st = layer.states[si];
      std::string where = stateWhere(layer.name, st.name);
      r.onlyKeys(s, {"name", "tag", "length", "loop", "speed", "events", "next", "exitTime", "transitions"}, where);
      st.tag = r.text(s, "tag", where, false);
      st.length = r.number(s, "length", where, true, 1.0f);
      // Zero is refused along with negatives, while a speed of 0 is allowed below.
      if (st.length <= 0) r.fail(where, "field \"length\" must be above 0 seconds");
      st.loop = r.boolean(s, "loop", where, false);
      st.speed = r.number(s, "speed", where, false, 1.0f);
      if (st.speed < 0) r.fail(where, "field \"speed\" must not be negative");
      for (const json& e : r.array(s, "events", where, false)) {
        if (!e.is_object()) r.fail(where, "each event must be an object");
        r.onlyKeys(e, {"time", "op", "arg"}, where + ", an event");
        AnimationEvent ev;
        ev.operation = r.text(e, "op", where + ", an event", true);
        if (ev.operation.empty()) r.fail(where, "an event has an empty \"op\"");
        std::string ewhere = where + ", event \"" + ev.operation + "\"";
        ev.time = r.number(e, "time", ewhere, true, 0.0f);
        // Both ends count: with a length of 2.0 an event at 2.0 is accepted and one at 2.1 is not.
        // This needs st.length, so the length is read before the events.
        if (ev.time < 0 || ev.time > st.length)
          r.fail(ewhere, "field \"time\" must lie within the clip (0 to " + std::to_string(st.length) + " s)");
        ev.argument = r.text(e, "arg", ewhere, false);
        st.events.push_back(std::move(ev));
      }
      // Stable, so events at the same time keep the order they have in the file.
      std::stable_sort(st.events.begin(), st.events.end(),
                       [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
      for (const json& t : r.array(s, "transitions", where, false))
        st.transitions.push_back(transition(t, where, false));
      if (s.contains("next")) {
        // "next" is rewritten as an ordinary transition and goes through the same checks. "next":
        // "run 0" without an exit time becomes { "to": "run 0", "exitTime": 1.0 }, with no
        // conditions and a duration of 0. It is added after the listed transitions, which keeps it
        // last.
        json exit = {{"to", s["next"]}, {"exitTime", s.contains("exitTime") ? s["exitTime"] : json(1.0)}};
        // Checked here so that the message speaks of "next", the field in the file, and not of the
        // "to" made from it.
        if (!s["next"].is_string()) r.fail(where, "field \"next\" must be a text");
        st.transitions.push_back(transition(exit, where, false));
      } else if (s.contains("exitTime")) {
        r.fail(where, "field \"exitTime\" needs a \"next\" state");
      }
    }
    for (const json& t : r.array(ld, "anyState", lwhere, false))
      layer.anyState.push_back(transition(t, lwhere + ", any state", true));

    std::string def = r.text(ld, "default", lwhere, true);
    layer.defaultState = layer.findState(def);
    // A failed lookup gives -1, which must not be kept, since defaultState is an index into
    // states.
    if (layer.defaultState < 0) r.fail(lwhere, "the default state \"" + def + "\" is not one of its states");
    c->layers_.push_back(std::move(layer));
  }
  return c;
}

std::shared_ptr<const AnimatorController> AnimatorController::loadFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  if (!in) throw EngineError(path.string() + ": cannot open the animator controller (is the name right?)");
  // The last argument turns parse exceptions off; bad JSON comes back as a discarded value, which
  // the next line turns into an EngineError naming the file.
  json doc = json::parse(in, nullptr, false);
  if (doc.is_discarded()) throw EngineError(path.string() + ": not valid JSON");
  return parse(doc, path.string());
}

namespace {
// byPath is read and changed only with mutex held. The map shares ownership with whoever loaded a
// controller.
struct Cache {
  std::mutex mutex;
  std::map<std::string, std::shared_ptr<const AnimatorController>> byPath;
};
// Controllers never change once read, so one shared copy serves every world; scenes may be
// built on the loading thread, hence the lock.
Cache& cache() {
  static Cache c;
  return c;
}
}  // namespace

std::shared_ptr<const AnimatorController> AnimatorController::load(const std::filesystem::path& contentDir,
                                                                   const std::string& name) {
  // A name may contain folders, such as "cats/run", but ".." is refused wherever it stands, so
  // "a..b" fails too.
  if (name.empty() || name.front() == '/' || name.find("..") != std::string::npos)
    throw EngineError("animator controller name \"" + name + "\" must be a plain name below content/animators/");
  std::filesystem::path path = contentDir / "animators" / (name + ".json");
  // Normalizing lets spellings such as "cats/run" and "cats//run" share one entry.
  std::string key = path.lexically_normal().string();
  Cache& c = cache();
  {
    std::lock_guard lock(c.mutex);
    if (auto it = c.byPath.find(key); it != c.byPath.end()) return it->second;
  }
  // If this throws, nothing has been cached, and the next load of that name tries the file again.
  auto loaded = loadFile(path);  // read outside the lock; a second reader wastes only time
  std::lock_guard lock(c.mutex);
  // emplace keeps an entry that is already there. When two threads read the same file, the later
  // one drops its own copy and returns the first, so both hold the same controller.
  return c.byPath.emplace(key, std::move(loaded)).first->second;
}

void AnimatorController::clearCache() {
  Cache& c = cache();
  std::lock_guard lock(c.mutex);
  // Drops only the cache's share; controllers still held elsewhere live on, and the next load
  // reads the file anew.
  c.byPath.clear();
}

}  // namespace engine
