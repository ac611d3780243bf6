/*
 * Reads a table of poses and works out from it where a model's parts are drawn at a given time.
 * configure fills the table; after that partMatrix asks offsetFor for a part's extra transform,
 * offsetFor asks stateKey which pose applies, and stateKey asks the animator found nearby. These
 * lookups are const and take the time as an argument, so the same animator state and time give the
 * same matrix. Parts are matched by object name, and a part that a pose leaves out rests at the
 * identity.
 */
#include "engine/render/model_pose.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/anim/animator.h"
#include "engine/core/fields.h"

namespace engine {

MP_REGISTER_COMPONENT(ModelPose)

namespace {

// Null means the key was left out and yields def, so a part may give just the values it changes.
glm::vec3 vec3Of(const nlohmann::json& v, const Fields& f, const std::string& where, glm::vec3 def) {
  if (v.is_null()) return def;
  if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
    f.fail("poses", where + " must be [x, y, z]");
  return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

PartPose partOf(const nlohmann::json& v, const Fields& f, const std::string& where) {
  if (!v.is_object()) f.fail("poses", where + " must be an object");
  // Unknown keys are reported, since a misspelt one would otherwise leave the part at rest without
  // a word.
  for (auto it = v.begin(); it != v.end(); ++it)
    if (it.key() != "move" && it.key() != "turn" && it.key() != "scale" && it.key() != "sway")
      f.fail("poses", where + ": \"" + it.key() + "\" is not move, turn, scale or sway");
  PartPose p;
  // Using [] with a missing key on a const json is undefined behaviour, so contains is asked first
  // and null stands for absent.
  auto get = [&](const char* k) { return v.contains(k) ? v[k] : nlohmann::json(); };
  p.move = vec3Of(get("move"), f, where + ".move", p.move);
  p.turn = vec3Of(get("turn"), f, where + ".turn", p.turn);
  p.scale = vec3Of(get("scale"), f, where + ".scale", p.scale);
  if (v.contains("sway")) {
    const auto& s = v["sway"];
    if (!s.is_object()) f.fail("poses", where + ".sway must be an object");
    for (auto it = s.begin(); it != s.end(); ++it)
      if (it.key() != "move" && it.key() != "turn" && it.key() != "scale" && it.key() != "hz" && it.key() != "phase")
        f.fail("poses", where + ".sway: \"" + it.key() + "\" is not move, turn, scale, hz or phase");
    auto sget = [&](const char* k) { return s.contains(k) ? s[k] : nlohmann::json(); };
    p.swayMove = vec3Of(sget("move"), f, where + ".sway.move", p.swayMove);
    p.swayTurn = vec3Of(sget("turn"), f, where + ".sway.turn", p.swayTurn);
    auto num = [&](const char* k, float def) {
      if (!s.contains(k)) return def;
      if (!s[k].is_number()) f.fail("poses", where + ".sway." + k + " must be a number");
      return s[k].get<float>();
    };
    p.swayScale = num("scale", 0.0f);
    // A sway block without hz swings once a second, whereas a part without a sway block keeps hz
    // at 0 and stays still.
    p.hz = num("hz", 1.0f);
    p.phase = num("phase", 0.0f);
  }
  return p;
}

}  // namespace

void ModelPose::configure(const Fields& f) {
  fallback = f.get("fallback", fallback);
  const auto& table = f.raw("poses");
  // Without a poses table the reading ends here, so follow and hidden keep what they held.
  if (table.is_null()) return;
  if (!table.is_object()) f.fail("poses", "must be an object of state names");
  for (auto s = table.begin(); s != table.end(); ++s) {
    if (!s.value().is_object()) f.fail("poses", "pose \"" + s.key() + "\" must be an object of part names");
    // The entry is made even when the pose lists no parts, so such a state counts as known and
    // shows the model at rest instead of in the fallback.
    auto& parts = poses[s.key()];
    for (auto p = s.value().begin(); p != s.value().end(); ++p)
      parts[p.key()] = partOf(p.value(), f, "pose \"" + s.key() + "\" part \"" + p.key() + "\"");
  }
  const auto& f2 = f.raw("follow");
  if (!f2.is_null()) {
    if (!f2.is_object()) f.fail("follow", "must be an object of part names and the part each follows");
    for (auto it = f2.begin(); it != f2.end(); ++it) {
      if (!it.value().is_string()) f.fail("follow", "\"" + it.key() + "\" must name a part");
      follow[it.key()] = it.value().get<std::string>();
    }
  }
  for (auto& h : f.getStrings("hidden")) hidden.insert(h);
  if (!poses.empty() && !poses.count(fallback)) f.fail("fallback", "names no pose of the table: \"" + fallback + "\"");
}

// The nearest animator wins, starting with this object and going up through its parents; the tree
// below is searched last. May return null, which stateKey handles.
const Animator* ModelPose::animator() const {
  for (const Object* o = &object(); o; o = o->parent())
    if (const Animator* a = o->get<Animator>()) return a;
  return object().getInChildren<Animator>(true);
}

// For the current state this tries the name, then the tag, then the fallback. For the next state
// an empty string means there is nothing to blend towards: no usable animator, no transition
// running, or a state name the table lacks.
std::string ModelPose::stateKey(bool next) const {
  const Animator* a = animator();
  if (!a || !a->controller() || a->layerCount() == 0) return next ? std::string() : fallback;
  if (next) {
    if (!a->isInTransition()) return {};
    const std::string& n = a->nextStateName();
    return poses.count(n) ? n : std::string();
  }
  const std::string& s = a->currentStateName();
  if (poses.count(s)) return s;
  const std::string& t = a->currentStateTag();
  if (poses.count(t)) return t;
  return fallback;
}

std::string ModelPose::poseName() const { return stateKey(false); }

// Looks at the current state alone, so during a transition a hidden part does not appear until the
// new state has become current.
bool ModelPose::hiddenNow(const std::string& part) const { return hidden.count(part) && !find(stateKey(false), part); }

const PartPose* ModelPose::find(const std::string& pose, const std::string& part) const {
  auto p = poses.find(pose);
  if (p == poses.end()) return nullptr;
  auto q = p->second.find(part);
  return q == p->second.end() ? nullptr : &q->second;
}

glm::mat4 ModelPose::offsetFor(const std::string& part, double seconds) const {
  static const PartPose rest;
  const Animator* a = animator();
  const PartPose* cur = find(stateKey(false), part);
  const PartPose* next = nullptr;
  float blend = 0.0f;
  // A name that is not empty also proves that the animator exists, which is why a is used below
  // without a null check.
  if (std::string n = stateKey(true); !n.empty()) {
    next = find(n, part);
    // Blending towards the rest pose lets a part that the next pose does not name glide home
    // rather than jump.
    if (!next) next = &rest;
    blend = a->transitionProgress();
  }
  if (!cur && !next) return glm::mat4(1.0f);
  if (!cur) cur = &rest;
  auto eval = [&](const PartPose& p, glm::vec3& move, glm::vec3& turn, glm::vec3& scale) {
    // Phase counts in whole turns, not radians. With hz 0.5 and phase 0, half a second is a
    // quarter turn, so s is 1 and a swayTurn of 8 adds its full 8 degrees. With hz 0 the phase has
    // no effect.
    float s = p.hz > 0.0f ? std::sin(6.2831853f * (p.hz * static_cast<float>(seconds) + p.phase)) : 0.0f;
    move = p.move + p.swayMove * s;
    turn = p.turn + p.swayTurn * s;
    scale = p.scale * (1.0f + p.swayScale * s);
  };
  glm::vec3 m, t, s;
  eval(*cur, m, t, s);
  if (next) {
    glm::vec3 m2, t2, s2;
    eval(*next, m2, t2, s2);
    // The values are mixed before a matrix is built, so angles blend evenly: a turn from 10 to 30
    // degrees at blend 0.25 gives 15.
    m = glm::mix(m, m2, blend);
    t = glm::mix(t, t2, blend);
    s = glm::mix(s, s2, blend);
  }
  // The product acts from right to left: scale first, then turn, then move, so move is not
  // affected by the pose's own turn or scale.
  glm::mat4 out = glm::translate(glm::mat4(1.0f), m);
  out = out * glm::mat4_cast(glm::quat(glm::radians(t)));
  return glm::scale(out, s);
}

}  // namespace engine

namespace engine {

glm::mat4 ModelPose::partMatrix(const Object& part, double seconds) const {
  const Transform& t = part.transform();
  // A pose moves a part about its own place, before its size is applied.
  glm::mat4 m = glm::translate(glm::mat4(1.0f), t.localPosition) * glm::mat4_cast(t.localRotation) *
                offsetFor(part.name(), seconds) * glm::scale(glm::mat4(1.0f), t.localScale);
  auto f = follow.find(part.name());
  if (f == follow.end() || !part.parent()) return m;
  // The leader is looked up among the part's siblings; when there is none of that name the part
  // keeps its own pose.
  const Object* leader = part.parent()->child(f->second);
  if (!leader) return m;
  glm::vec3 lp = leader->transform().localPosition;
  // From right to left: bring the leader's place to the origin, undo its rotation, apply its pose,
  // then put rotation and place back. A leader at rest makes this the identity. Its localScale is
  // left out so that its size does not stretch the follower, and whatever the leader itself
  // follows is not passed on.
  glm::mat4 turn = glm::translate(glm::mat4(1.0f), lp) * glm::mat4_cast(leader->transform().localRotation) *
                   offsetFor(leader->name(), seconds) *
                   glm::inverse(glm::mat4_cast(leader->transform().localRotation)) *
                   glm::translate(glm::mat4(1.0f), -lp);
  return turn * m;
}

}  // namespace engine
