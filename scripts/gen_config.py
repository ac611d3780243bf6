#!/usr/bin/env python3
"""Writes content/config.xml and content/eventtokens.json.

The tables are tuned here and the generated files are committed; the build never runs this
script. Run it after changing a value: python3 scripts/gen_config.py
(`--check` only compares the committed files with what it would write.)
"""
import hashlib
import json
import pathlib
import sys
from xml.sax.saxutils import quoteattr

ROOT = pathlib.Path(__file__).resolve().parent.parent
CONTENT = ROOT / "content"

TOP_LEVEL = 99
# The top level's threshold can never be met, so the kitten stays at level 99.
TOP_LEVEL_EXP = 2147483647

# ---------------------------------------------------------------- items
GOLD, GEMS = 1, 2
ITEMS = {
    GOLD: ("金币", "Gold", "买食物、玩具和衣服用的金币。", "Coins for food, toys and clothes."),
    GEMS: ("宝石", "Gems", "珍贵的宝石，可以换金币或提前解锁。", "Precious gems: trade them for gold or unlock early."),
}

# Foods: (item id, Chinese, English, Chinese text, English text, hunger, price, level, money type).
# Bowl foods are 10, 11, 12, 17, 18, 19 and 20; the others come on a plate. The last two rows
# never appear in the shop: they are gifts of the lottery, the sign-in and the offers.
# A locked item sells one unit early for a tenth of its price in gems, so no shop price
# is below 10.
FOODS = [
    (10, "猫粮", "Kitten Kibble", "香脆的猫粮，每天都吃不腻。", "Crunchy kibble the kitten never tires of.", 30, 20, 1, 1),
    (11, "小鱼干", "Dried Fish", "晒得香香的小鱼干。", "Sun-dried little fish, a favourite snack.", 35, 30, 1, 1),
    (17, "鲜牛奶", "Fresh Milk", "一碗温热的鲜牛奶。", "A bowl of warm fresh milk.", 20, 15, 1, 1),
    (12, "金枪鱼罐头", "Tuna Can", "满满一罐金枪鱼。", "A whole can of tuna.", 40, 45, 2, 1),
    (18, "鸡肉粒", "Chicken Bites", "嫩嫩的鸡肉粒。", "Tender little chicken bites.", 45, 60, 4, 1),
    (19, "三文鱼酱", "Salmon Pate", "细腻的三文鱼酱。", "Smooth salmon pate.", 50, 80, 6, 1),
    (20, "鲜虾仁", "Shrimp", "剥好的鲜虾仁。", "Peeled fresh shrimp.", 55, 100, 8, 1),
    (13, "烤鱼拼盘", "Grilled Fish Plate", "一盘香喷喷的烤鱼。", "A plate of sizzling grilled fish.", 60, 120, 10, 1),
    (14, "奶油蛋糕", "Cream Cake", "软软的奶油小蛋糕。", "A soft little cream cake.", 65, 150, 12, 1),
    (15, "寿司卷", "Sushi Roll", "猫咪特制的寿司卷。", "Sushi rolled just for cats.", 70, 180, 15, 1),
    (16, "小牛排", "Little Steak", "煎得刚刚好的小牛排。", "A little steak, cooked just right.", 80, 220, 18, 1),
    (21, "海鲜大餐", "Seafood Feast", "丰盛的海鲜大餐。", "A grand seafood feast.", 100, 30, 22, 2),
    (22, "生日蛋糕", "Birthday Cake", "插着蜡烛的生日蛋糕。", "A birthday cake with a candle on top.", 90, 300, 25, 1),
    (23, "金色鲷鱼", "Golden Sea Bream", "传说中的金色鲷鱼。", "The legendary golden sea bream.", 100, 20, 30, 2),
]

# Toys in the order the play room knows them: 1 ball, 2 box, 3 teaser, 4 yarn, 5 car,
# 6 train, 7 mouse, 8 seesaw, 9 swing. (item id, Chinese, English, texts, mood, price, level)
TOYS = [
    (53, "小皮球", "Ball", "弹来弹去的小皮球。", "A bouncy little ball.", 30, 20, 1),
    (54, "纸箱", "Box", "猫咪最爱钻的纸箱。", "A cardboard box to hide in.", 25, 25, 1),
    (55, "逗猫棒", "Teaser Wand", "挂着羽毛的逗猫棒。", "A wand with a feather on a string.", 30, 40, 3),
    (56, "毛线球", "Yarn Ball", "滚来滚去的毛线球。", "A ball of yarn that rolls away.", 35, 50, 5),
    (57, "玩具车", "Toy Car", "会跑的小汽车。", "A little car that zooms around.", 40, 70, 7),
    (58, "小火车", "Toy Train", "绕圈跑的小火车。", "A train that runs in circles.", 45, 90, 9),
    (59, "玩具老鼠", "Toy Mouse", "吱吱叫的玩具老鼠。", "A squeaky toy mouse.", 40, 80, 11),
    (60, "跷跷板", "Seesaw", "一上一下的跷跷板。", "Up and down on the seesaw.", 50, 110, 13),
    (61, "秋千", "Swing", "荡得高高的秋千。", "A swing that goes up high.", 60, 140, 16),
]

for f in FOODS:
    ITEMS[f[0]] = f[1:5]
for t in TOYS:
    ITEMS[t[0]] = t[1:5]


def zh(item_id):
    return ITEMS[item_id][0]


# ---------------------------------------------------------------- states
# Points lost per minute (negative: gained). A full kitten that is awake keeps its needs
# above the wish line for four hours and more; away from the game it loses about half
# over a night; asleep it wins back a point of sleep every two seconds.
STATES = [
    # type, play, eat, bathe, shit, sleep
    (1, 0.3, 0.25, 0.15, 0.2, 0.2),   # awake
    (2, 0.1, 0.1, 0.05, 0.1, -30),    # asleep
    (3, 0.15, 0.12, 0.08, 0.1, -5),   # resting (a scene may set it)
    (4, 0.12, 0.1, 0.06, 0.08, 0.05),  # away
]

# ---------------------------------------------------------------- levels


def level_exp(level):
    if level >= TOP_LEVEL:
        return TOP_LEVEL_EXP
    k = level - 1
    return 30 + 20 * k + k * k


def level_gold(level):
    return 20 + 10 * level


# ---------------------------------------------------------------- tasks
TASK_BANDS = [(1, 5), (6, 20), (21, 50), (51, TOP_LEVEL)]
# Counts per type and band, two variants each. Feeding counts eat points, the bath counts
# the splashes that find the kitten already clean, petting counts touches.
TASK_COUNTS = {
    1: [(30, 40), (50, 60), (80, 100), (100, 120)],
    2: [(1, 1), (1, 2), (2, 2), (2, 3)],
    3: [(1, 2), (2, 3), (3, 4), (4, 5)],
    4: [(1, 1), (1, 1), (1, 2), (2, 2)],
    5: [(1, 2), (2, 3), (3, 4), (4, 5)],
    6: [(5, 8), (10, 12), (15, 18), (20, 25)],
}
TASK_REWARD_ROW = {0: 45, 1: 46, 2: 47, 3: 47}

# ---------------------------------------------------------------- rewards
LOTTERY = {1: [], 2: [], 3: []}
# (rid, group, item, min, max, probability, cd)
REWARDS = {}


def reward(rid, group, item, lo, hi, prob=10, cd=0):
    assert rid not in REWARDS, rid
    REWARDS[rid] = (group, item, lo, hi, prob, cd)


TASK_GROUP = 20
FURNITURE_GROUP = 30

# Lottery, levels up to 5.
for rid, (item, lo, hi) in zip(range(1, 13), [
        (GOLD, 20, 40), (GOLD, 40, 80), (GOLD, 80, 120), (GEMS, 1, 3), (10, 1, 3), (11, 1, 2),
        (17, 1, 3), (12, 1, 2), (53, 1, 2), (54, 1, 2), (GEMS, 3, 5), (18, 1, 1)]):
    reward(rid, 1, item, lo, hi)
# Lottery, levels 6 to 20.
for rid, (item, lo, hi) in zip(range(13, 25), [
        (GOLD, 60, 120), (GOLD, 120, 200), (GOLD, 200, 300), (GEMS, 2, 5), (12, 2, 3), (18, 1, 3),
        (19, 1, 2), (20, 1, 2), (55, 1, 2), (56, 1, 2), (57, 1, 1), (GEMS, 5, 8)]):
    reward(rid, 2, item, lo, hi)
# Lottery, levels 21 to 99.
for rid, (item, lo, hi) in zip(range(25, 37), [
        (GOLD, 150, 300), (GOLD, 300, 500), (GOLD, 500, 800), (GEMS, 5, 10), (13, 1, 3), (14, 1, 3),
        (15, 1, 2), (16, 1, 2), (21, 1, 1), (59, 1, 2), (60, 1, 1), (61, 1, 1)]):
    reward(rid, 3, item, lo, hi)
reward(67, 3, GEMS, 10, 20, prob=3)
reward(68, 3, 23, 1, 1, prob=3)

# Gift box every four hours; the first row of each group is always in the box.
for rid, (item, lo, hi) in zip([37, 38, 39, 40, 53, 54, 55, 56], [
        (GOLD, 30, 60), (GEMS, 1, 2), (10, 1, 2), (17, 1, 2), (11, 1, 1), (53, 1, 1), (54, 1, 1), (GOLD, 10, 30)]):
    reward(rid, 10, item, lo, hi)
for rid, (item, lo, hi) in zip([41, 42, 43, 44, 57, 58, 59, 60], [
        (GOLD, 60, 120), (GEMS, 2, 3), (12, 1, 2), (18, 1, 2), (19, 1, 1), (55, 1, 1), (57, 1, 1), (GOLD, 30, 60)]):
    reward(rid, 11, item, lo, hi)
for rid, (item, lo, hi) in zip([48, 50, 51, 52, 61, 62, 63, 64, 65], [
        (GOLD, 120, 240), (GEMS, 3, 5), (13, 1, 2), (15, 1, 2), (16, 1, 1), (59, 1, 1), (61, 1, 1),
        (21, 1, 1), (GOLD, 60, 120)]):
    reward(rid, 12, item, lo, hi)

# Daily task gold by level: below 6, below 20, from 20.
reward(45, TASK_GROUP, GOLD, 20, 40)
reward(46, TASK_GROUP, GOLD, 40, 80)
reward(47, TASK_GROUP, GOLD, 80, 150)
# Furniture: the sofa every 4 hours (cool-down in hours), the ice box every 3 hours
# (in minutes), fish tank, flower and bath bubbles every 30 minutes each (in minutes).
# Sofa, fish, flower and bubbles draw up to MaxReward - 1.
reward(49, FURNITURE_GROUP, GOLD, 10, 31, cd=4)
reward(66, FURNITURE_GROUP, 17, 1, 2, cd=180)
reward(69, FURNITURE_GROUP, GOLD, 3, 11, cd=30)

# ---------------------------------------------------------------- clothes
SLOTS = {
    1: [("小红裙", "Red Skirt"), ("格子裙", "Plaid Skirt"), ("蓬蓬裙", "Tutu"), ("水手裙", "Sailor Dress"),
        ("公主裙", "Princess Dress"), ("星空裙", "Starry Dress")],
    2: [("小草帽", "Straw Hat"), ("毛线帽", "Knit Cap"), ("贝雷帽", "Beret"), ("魔法帽", "Wizard Hat"),
        ("小皇冠", "Crown"), ("圣诞帽", "Santa Hat")],
    3: [("铃铛项圈", "Bell Collar"), ("珍珠项链", "Pearl Necklace"), ("小领结", "Bow Tie"), ("小围巾", "Scarf"),
        ("爱心吊坠", "Heart Pendant"), ("金项链", "Gold Chain")],
    4: [("圆框眼镜", "Round Glasses"), ("墨镜", "Sunglasses"), ("星星眼镜", "Star Glasses"),
        ("爱心眼镜", "Heart Glasses"), ("潜水镜", "Goggles"), ("单片眼镜", "Monocle")],
    5: [("小布鞋", "Cloth Shoes"), ("雨靴", "Rain Boots"), ("运动鞋", "Sneakers"), ("芭蕾鞋", "Ballet Shoes"),
        ("骑士靴", "Knight Boots"), ("水晶鞋", "Glass Slippers")],
}
# Per place in a slot: buy type (0 free, 1 gold, 2 gems), gem price, gold price, level.
CLOTH_PRICES = [(0, 0, 0, 1), (1, 0, 200, 2), (1, 0, 400, 5), (2, 20, 0, 8), (1, 0, 800, 12), (2, 40, 0, 15)]

FURNITURE = [("沙发", 1), ("鱼缸", 1), ("花盆", 1), ("浴缸", 1), ("冰箱", 1), ("小床", 1), ("闹钟", 1),
             ("游戏机", 1), ("秋千", 4), ("滑梯", 4)]

# ---------------------------------------------------------------- sign-in, shops, offers
SIGN = [  # day, item, amount; the first row of each day is the first cycle's reward
    (1, GOLD, 50), (1, 10, 3), (1, GEMS, 2),
    (2, 11, 3), (2, GOLD, 80), (2, 53, 2),
    (3, GEMS, 3), (3, GOLD, 100), (3, 17, 3),
    (4, GOLD, 150), (4, 12, 2), (4, 55, 1),
    (5, 18, 2), (5, GEMS, 5), (5, GOLD, 200),
    (6, GOLD, 250), (6, 19, 2), (6, 57, 1),
    (7, GEMS, 10), (7, GOLD, 500), (7, 22, 1),
]
GOLD_PACKS = [(10, 500), (30, 1600), (60, 3500), (120, 7500), (250, 16000), (500, 35000)]
GEM_PACKS = [  # stone, price, price in HKD, hot
    (60, "0.99", "7.8", 0), (130, "1.99", "15.8", 0), (350, "4.99", "38.8", 1), (750, "9.99", "78", 0),
    (1600, "19.99", "158", 0)]
PRODUCT = "com.lunavelt.meadowpurrs.free.item"

# The store credits a money pack with the gems of row 2, so every money pack offers row 2's gems.
DISCOUNT_GEMS = 200
PROMOTIONS = [  # item, number, gift, usatype, usamoney, usaoriginal, hkdmoney, hkdoriginal, hours
    (10, 10, "50%", 1, "10", "20", "10", "20", 24),
    (GEMS, DISCOUNT_GEMS, "80%", 2, "0.99", "4.99", "7.8", "38.8", 24),
    (11, 10, "50%", 1, "15", "30", "15", "30", 24),
    (GOLD, 2000, "50%", 1, "20", "40", "20", "40", 24),
    (19, 5, "40%", 1, "18", "30", "18", "30", 24),
    (57, 3, "40%", 1, "15", "25", "15", "25", 24),
    (22, 3, "50%", 1, "25", "50", "25", "50", 24),
    (GEMS, DISCOUNT_GEMS, "80%", 2, "0.99", "4.99", "7.8", "38.8", 24),
]


def fmt(v):
    if isinstance(v, float):
        s = repr(v)
        return s
    return str(v)


def row(tag, attrs):
    return "    <%s %s/>" % (tag, " ".join("%s=%s" % (k, quoteattr(fmt(v))) for k, v in attrs))


def build_xml():
    out = ['<?xml version="1.0" encoding="utf-8"?>',
           "<!-- Generated by scripts/gen_config.py; change the script and run it again. -->",
           "<config>"]

    def section(name, rows):
        out.append("  <%s>" % name)
        out.extend(rows)
        out.append("  </%s>" % name)

    tasks = []
    tid = 0
    for ttype in range(1, 7):
        for band, (lo, hi) in enumerate(TASK_BANDS):
            for count in TASK_COUNTS[ttype][band]:
                tasks.append(row("task", [("id", tid), ("type", ttype), ("minlevel", lo), ("maxlevel", hi),
                                          ("count", count), ("rewardid", TASK_REWARD_ROW[band])]))
                tid += 1
    section("tasks", tasks)

    section("items", [row("item", [("id", i), ("name", v[0]), ("name_e", v[1]), ("text", v[2]), ("text_e", v[3])])
                      for i, v in sorted(ITEMS.items())])

    section("states", [row("state", [("type", s[0]), ("play", float(s[1])), ("eat", float(s[2])),
                                     ("bathe", float(s[3])), ("shit", float(s[4])), ("sleep", float(s[5]))])
                       for s in STATES])

    section("propertys", [row("property", [("level", lv), ("exp", level_exp(lv)), ("itemid", GOLD),
                                           ("itemname", zh(GOLD)), ("rewardcount", level_gold(lv))])
                          for lv in range(1, TOP_LEVEL + 1)])

    rids = sorted(REWARDS)
    assert rids == list(range(1, len(rids) + 1)), "reward rows must run from 1 without gaps"
    section("rewards", [row("reward", [("rid", r), ("RewardGroup", g), ("itemid", it), ("MiniReward", lo),
                                       ("MaxReward", hi), ("Probability", p), ("CD", cd)])
                        for r in rids for (g, it, lo, hi, p, cd) in [REWARDS[r]]])

    section("foods", [row("food", [("id", n), ("itemid", f[0]), ("hunger", f[5]), ("gold", f[6]),
                                   ("unlocked", f[7]), ("name", f[1]), ("iapname", "food_%d" % f[0]),
                                   ("moneytype", f[8])])
                      for n, f in enumerate(FOODS, 1)])

    section("toys", [row("toy", [("id", n), ("itemid", t[0]), ("mood", t[5]), ("gold", t[6]), ("unlocked", t[7]),
                                 ("name", t[1]), ("iapname", "toy_%d" % t[0])])
                     for n, t in enumerate(TOYS, 1)])

    clothes = []
    cid = 1
    for slot in range(1, 6):
        for place, (name, _english) in enumerate(SLOTS[slot]):
            buy, coin, gold, level = CLOTH_PRICES[place]
            clothes.append(row("clothe", [("id", cid), ("type", slot), ("buytype", buy), ("name", name),
                                          ("coin", coin), ("gold", gold), ("unlocked", level)]))
            cid += 1
    section("clothes", clothes)

    section("furnitures", [row("furniture", [("id", n), ("name", name), ("level", 1), ("gold", 0),
                                             ("unlocked", lv)])
                           for n, (name, lv) in enumerate(FURNITURE, 1)])

    section("signrewards", [row("signreward", [("pid", p), ("id", p + 1), ("itemname", zh(it)), ("itemid", it),
                                               ("day", d), ("number", num)])
                            for p, (d, it, num) in enumerate(SIGN)])

    section("goodsgolds", [row("goodsgold", [("id", n), ("needstone", s), ("gold", g)])
                           for n, (s, g) in enumerate(GOLD_PACKS, 1)])

    section("goodsmoneys", [row("goodsmoney", [("id", n), ("name", "%d颗宝石" % st), ("iapname", PRODUCT + str(n)),
                                               ("ishot", hot), ("stone", st), ("money", usd), ("price_hkd", hkd),
                                               ("unlockkey", "gems_pack_%d" % n)])
                            for n, (st, usd, hkd, hot) in enumerate(GEM_PACKS, 1)])

    section("promotions", [row("promotion", [("id", n), ("itemid", it), ("gift", gift), ("itemname", zh(it)),
                                             ("number", num), ("usatype", ut), ("usamoney", um),
                                             ("usaoriginal", uo), ("hkdtype", ut), ("hkdmoney", hm),
                                             ("hkdlriginal", ho), ("time", hours)])
                           for n, (it, num, gift, ut, um, uo, hm, ho, hours) in enumerate(PROMOTIONS, 1)])

    # A level-up announces what the shop unlocks at that level (one or two props at most,
    # so the popup can show them); the gift-only foods are not announced.
    shop_foods = FOODS[:-2]
    unlocks = sorted([(f[7], f[0]) for f in shop_foods if f[7] > 1] + [(t[7], t[0]) for t in TOYS if t[7] > 1])
    per_level = {}
    for level, _ in unlocks:
        per_level[level] = per_level.get(level, 0) + 1
    assert max(per_level.values()) <= 2
    section("unlockprops", [row("unlockprop", [("id", n), ("propid", pid), ("name", zh(pid)), ("unlocked", lv)])
                            for n, (lv, pid) in enumerate(unlocks, 1)])

    out.append("</config>")
    return "\n".join(out) + "\n"


# ---------------------------------------------------------------- event tokens
ONCE = 1
EVENTS = (
    [("rank_%d" % lv, ONCE) for lv in range(2, TOP_LEVEL + 1)]
    + [("loginfor_1d", ONCE), ("loginfor_2d", ONCE), ("loginfor_3d", ONCE)]
    + [("enter_guidesuc", ONCE), ("enter_loadsuc", ONCE)]
    + [("room_%d_enter" % n, 0) for n in range(1, 7)]
    + [("task_%d_done" % n, 0) for n in range(1, 7)]
    + [("signin_%dd" % n, 0) for n in range(1, 8)]
    + [("cardopen", 0), ("storepage_gemsopen", 0), ("ad_inter_inter", 0), ("ad_inter_video", 0)]
    + [("pay_gems_01_0-99", 0), ("pay_gems_02_1-99", 0), ("pay_gems_03_4-99", 0), ("pay_gems_04_9-99", 0),
       ("pay_gems_05_19-99", 0), ("pay_pack_02_0-99", 0), ("pay_pack_03_0-99", 0)]
)


def token(flag):
    digest = hashlib.sha1(("meadowpurrs:" + flag).encode()).digest()
    alphabet = "abcdefghijklmnopqrstuvwxyz0123456789"
    return "".join(alphabet[b % len(alphabet)] for b in digest[:6])


def build_tokens():
    roots = [{"flag": f, "eventType": t, "tokenid": token(f)} for f, t in EVENTS]
    assert len({r["tokenid"] for r in roots}) == len(roots), "token clash"
    return json.dumps({"roots": roots}, indent=1, ensure_ascii=False) + "\n"


def main():
    files = {"config.xml": build_xml(), "eventtokens.json": build_tokens()}
    # --check: the committed files must be exactly what this script writes (a test runs it).
    if sys.argv[1:] == ["--check"]:
        stale = [n for n, text in files.items() if (CONTENT / n).read_bytes() != text.encode("utf-8")]
        for n in stale:
            print(f"content/{n} is not what scripts/gen_config.py writes: run python3 scripts/gen_config.py")
        return 1 if stale else 0
    if sys.argv[1:]:
        print("usage: gen_config.py [--check]", file=sys.stderr)
        return 2
    for n, text in files.items():
        (CONTENT / n).write_text(text, encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main())
