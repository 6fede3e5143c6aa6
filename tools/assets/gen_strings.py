"""Writes resources/strings.xml, the dictionary of every text the game shows from a key.

The pack texts are single system-font lines of size 22 on a pop-up panel, so each is measured
with the font the game draws them with and must fit the panel; the map's tips scroll past and
may be longer.
"""
import os
import plistlib
import sys

from PIL import ImageFont

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import manifest  # noqa: E402

FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
PACK_TEXT_SIZE = 22
PACK_TEXT_WIDTH = 420      # the pop-up panel's inner width, in points

TIPS = (
    "Drag a fire, ice or wood bar from the buttons below onto the field; every bar costs energy.",
    "Fire bars burn the enemies that cross them, ice bars freeze them and wood bars stop them.",
    "Put a fire bar on a wood or ice bar to set off a blast that hits every enemy nearby.",
    "Put ice on a wood bar to make an ice-wood wall: it holds enemies back and freezes them too.",
    "Every enemy you defeat gives you energy for new bars and upgrades.",
    "Tap a placed bar to upgrade it or take it back; higher grades are stronger.",
    "Your crystal shoots at approaching enemies. If it falls, the level is lost.",
    "A bomb clears every enemy on the field. A potion heals your crystal completely.",
    "Clear every wave before the clock runs out; "
    "three stars and an unharmed crystal make a perfect win.",
    "Strengthen your crystal and energy supply with chips to start every level stronger.",
)

# Per gift-pack kind: the headline above the contents and the line below them (None where the
# pop-up shows no second line). The shop's purchase pop-up shows the second lines of kinds 2, 7
# and 11 under a revival stone, a stamina bundle and a bomb bundle, so those describe the goods.
PACKS = {
    1: ("Leaving already? Take a gift!", "Claim it and play on, or close to quit."),
    2: ("Revive and fight on!", "Revives you when a battle is lost."),
    3: ("Running out of time?", "Adds one minute to the clock."),
    4: ("Unlock the next ten levels!", "Plus 3 crystal and 3 energy chips."),
    5: ("Your daily gift has arrived!", None),
    6: ("Limited-time special offer!", "10000 gold and 10 bombs in one go."),
    7: ("Out of stamina?", "40 stamina to keep you playing."),
    8: ("Top up your gold!", "Spend it on items and upgrades."),
    9: ("Welcome back, defender!", "The crystal is glad to see you again."),
    10: ("Out of potions?", "A potion fully heals your crystal."),
    11: ("Out of bombs?", "Clears every enemy on the field."),
    12: ("Need more crystal chips?", "Crystal chips strengthen your crystal."),
    13: ("Daily gift pass for 15 days!", "Gold and a bomb for you every day."),
    14: ("Double gold for 15 days!", "First 5 wins a day pay double."),
    16: ("Perfect results for 15 days!", "First 5 wins a day are perfect."),
    17: ("All four passes: endless stamina!", None),
    18: ("Need more energy chips?", "Energy chips strengthen your energy."),
}

OTHERS = {
    "caozuo_tishi_1": "Every level start costs 5 stamina.",
    "jinbi_buzu": "Not enough gold!",
    # The host's toasts after a login: no cloud copy yet, or one that could not be used.
    "toast_new_player": "Welcome! Your new game starts now.",
    "toast_restore_failed": "Could not restore your saved game.",
}


def texts():
    entries = {f"tips{n}": text for n, text in zip(manifest.TIPS, TIPS)}
    for kind in manifest.PACK_KINDS:
        first, second = PACKS.get(kind, (None, None))
        if first:
            entries[f"package{kind}_content1"] = first
        if second:
            entries[f"package{kind}_content2"] = second
    entries.update(OTHERS)
    return entries


def check(entries):
    """Every key the game reads has a text, and every pack line fits its panel."""
    missing = sorted(set(manifest.STRING_KEYS) - set(entries))
    if missing:
        raise SystemExit(f"gen_strings: no text for {missing}")
    font = ImageFont.truetype(FONT, PACK_TEXT_SIZE)
    for key, text in entries.items():
        if key.startswith("tips"):
            continue
        width = font.getlength(text)
        if width > PACK_TEXT_WIDTH:
            raise SystemExit(f"gen_strings: {key} is {width:.0f} points wide, over "
                             f"{PACK_TEXT_WIDTH}: {text!r}")


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources")
    os.makedirs(out, exist_ok=True)
    entries = texts()
    check(entries)
    with open(os.path.join(out, manifest.STRINGS_FILE), "wb") as f:
        plistlib.dump(entries, f, sort_keys=False)


if __name__ == "__main__":
    main()
