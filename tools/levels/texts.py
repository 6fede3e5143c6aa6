"""The numbered texts of "setting/string.json": tutorial instructions and task descriptions.

A tutorial label is 480 x 50 points at size 20, so a text stays within two short lines; a task
label is 220 x 40 at size 16, so task texts are a few words.
"""

TUTORIAL = {
    # battle, level 1
    1: "Enemies are coming! Guard the crystal at the bottom of the field.",
    2: "Tap the wood button to choose wood.",
    3: "Swipe across the frame to build fire.",
    4: "Enemies walk around wood. It costs 50.",
    5: "Tap the fire button to choose fire.",
    6: "Fire burns passing enemies. It costs 200.",
    7: "Tap the fire bar to open its menu.",
    8: "Tap Upgrade to make the fire burn hotter.",
    9: "It costs 300. Each bar upgrades twice.",
    10: "A second fire bar burns them again.",
    11: "Tap the ice button to choose ice.",
    12: "Swipe across the frame to build wood.",
    13: "Swipe across the frame to build ice.",
    14: "Ice slows passing enemies. It costs 150.",
    15: "Too many enemies? Tap the bomb to destroy every enemy on the field.",
    # level map: stamina and revival stones
    16: "This is your stamina.",
    17: "A level costs 5 of it;",
    18: "1 comes back in 3 min.",
    19: "A stone revives you",
    20: "if the crystal falls.",
    # level map and preparation
    21: "Tap the level to get ready for battle.",
    22: "Tap the highlighted button to go on.",
    23: "Tap this prop to take it into the battle for more energy.",
    24: "Tap the health prop: the crystal gets 100 more health.",
    25: "Tap the time prop: the battle clock gets an extra minute.",
    26: "Tap Start to begin the battle. A level costs 5 stamina.",
    27: "Tap here to start your adventure.",
    # 28-43: the first and second tasks, task id + 27
    # 44-46: the third tasks in the first-task form, task id + 27
    47: "Tap Strengthen to make your crystal and energy stronger.",
    48: "Tap Upgrade: the crystal gets more health and shoots harder.",
    49: "Now choose the energy supply.",
    50: "Tap Upgrade: you can hold more energy and start battles with more.",
    51: "Well done! Close this screen to carry on.",
    52: "Burn obstacles with fire to earn energy.",
    53: "Ice and wood cannot be built against an obstacle; fire can.",
    54: "Tap the menu button to see this level's tasks.",
    55: "Tap Continue to go back to the battle.",
    56: "The crystal is hurt! Tap the potion to heal it fully.",
    # 57-59: the third tasks, task id + 40
    60: "Tap here for more props.",
    61: "This is the shop. Close it to go back to the map.",
    62: "Every task you fulfil earns a star.",
    63: "The third star needs a healthy crystal.",
    64: "Removing a bar gives part of its energy back.",
    65: "Tap the fire bar to open its menu once more.",
    66: "Tap wood to add it to this fire bar.",
    67: "Fire with wood or ice explodes nearby.",
}

TASKS = {
    1: "Break an obstacle",
    2: "Break half of the obstacles",
    3: "Break every obstacle",
    4: "Build an ice bar",
    5: "Build a wood wall",
    6: "Build 10 defences",
    7: "Upgrade 10 times",
    8: "Upgrade 6 times",
    9: "Raise 15 bars to grade 3",
    10: "Win without building wood",
    11: "Win without building fire",
    12: "Win without building ice",
    13: "Join two bars on one spot",
    14: "Join two bars 3 times",
    15: "Play at double speed",
    16: "Use a bomb",
    17: "Win with over half of the crystal's health",
    18: "Win with over 80% of the crystal's health",
    19: "Win with over 95% of the crystal's health",
}


def _strings():
    strings = dict(TUTORIAL)
    for task, text in TASKS.items():
        strings[task + 27] = text
        if task >= 17:
            strings[task + 40] = text
    assert sorted(strings) == list(range(1, 68)), sorted(set(range(1, 68)) - set(strings))
    return strings


STRINGS = _strings()
