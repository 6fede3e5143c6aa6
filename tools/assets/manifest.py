"""Every file, sprite frame, font, sound, particle system and text key the game loads.

This module is the one list the generators and the asset check share. Names the game builds from
a format ("enemy_%d_forward_1.png", "fraise_%d_%d.png", "package%d_content1", ...) are expanded
here over the values the game formats them with. `write(path)` writes resources/manifest.txt.
"""

# Frame counts of the numbered animations whose length the game reads from the atlas itself
# (it plays frames 1, 2, 3, ... for as long as they exist). The wing and glow runs have fixed
# lengths because the game asks for their numbers directly.
FIRE_FRAMES = 6
ENEMY_FRAMES = 4
FREEZE_FRAMES = 8
BURN_FRAMES = 4
CRYSTAL_EXPLOSION_FRAMES = 10
BOMB_SMALL_FRAMES = 6
UPGRADE_FRAMES = 8
CRYSTAL_FRAMES = 16
WING_FRAMES = 58
GLOW_FRAMES = 49

ENEMY_TYPES = range(1, 7)
ENEMY_LOOKS = ("", "m_", "h_")          # ability 1, 2, other
ENEMY_MOTIONS = ("forward", "left", "attack")
THEMES = range(1, 4)                     # 1 grass, 2 snow, 3 sand
GRADES = range(1, 4)
OBSTACLE_TYPES = range(1, 4)
LEVELS = range(1, 101)
LEVEL_SETS = (1, 2)
NODE_RESULTS = (0, 1, 2, 3, 5)           # result 4 (perfect) shows "an4.png" instead
PACK_KINDS = (1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 16, 17, 18, 19, 31)
PACK_TITLES = {1: "package1.png", 2: "package2.png", 3: "package3.png", 4: "package4.png",
               5: "package5.png", 6: "package6.png", 7: "package7.png", 8: "package8.png",
               9: "package9.png", 10: "package10.png", 11: "package11.png", 12: "package12.png",
               13: "package5.png", 14: "package14.png", 16: "package16.png", 17: "package17.png",
               18: "package18.png", 19: "guide_pop.png", 31: "exit_pop.png"}
PURCHASE_KINDS = range(1, 10)
TIPS = range(1, 11)


def _numbered(prefix, count, first=1):
    return [f"{prefix}{n}.png" for n in range(first, first + count)]


def _atlases():
    """plist -> (texture, frame names the game looks up)."""
    atlases = {}

    def numbered(base, count):
        atlases[base + ".plist"] = (base + ".png", _numbered(base + "_", count))

    for grade in GRADES:
        numbered(f"defensive_fire_{grade}", FIRE_FRAMES)
    for enemy in ENEMY_TYPES:
        for motion in ENEMY_MOTIONS:
            for look in ENEMY_LOOKS:
                numbered(f"enemy_{look}{enemy}_{motion}", ENEMY_FRAMES)
    numbered("enemy_freezed", FREEZE_FRAMES)
    numbered("enemy_fired", BURN_FRAMES)
    numbered("crystal_explosion_one", CRYSTAL_EXPLOSION_FRAMES)
    numbered("bomb_explision_small", BOMB_SMALL_FRAMES)
    numbered("upgrade", UPGRADE_FRAMES)
    numbered("crystal_anim", CRYSTAL_FRAMES)
    numbered("wing_anim", WING_FRAMES)
    numbered("tx", GLOW_FRAMES)
    bars = [f"defensive_{element}_{grade}{look}.png"
            for element in ("ice", "wood") for grade in GRADES for look in ("", "_press")]
    atlases["defensive.plist"] = ("defensive.png", bars)
    atlases["defensive_ice_wood.plist"] = (
        "defensive_ice_wood.png",
        [f"defensive_ice_wood_{grade}{look}.png" for grade in GRADES for look in ("", "_press")])
    return atlases


ATLASES = _atlases()

# Atlases packed by pack_battle_pages.py from the pictures and atlases above.
PAGES = ["battle_units", "battle_hud"]

# Character-map fonts: one row of the glyphs '0'..'9' and ':' of this size in points.
FONT_GLYPHS = "0123456789:"
FONTS = {
    "num_top.png": (18, 28), "num_energy.png": (11, 16), "num_minushp.png": (13, 19),
    "font2.png": (15, 21), "font3.png": (12, 18), "font4.png": (17, 26), "font5.png": (18, 25),
    "font6.png": (11, 16), "font10.png": (18, 27), "font11.png": (16, 22), "font12.png": (11, 17),
    "font13.png": (14, 22), "font14.png": (16, 24), "font15.png": (12, 18),
    "font16.png": (27, 41), "font17.png": (17, 26),
}

# Images loaded by file name, grouped by the screen that shows them first.
IMAGES = {
    "window icon": ["app_icon.png"],
    "backgrounds": [f"game_bg{theme}.jpg" for theme in THEMES]
    + ["bg_main.jpg", "bg11.jpg", "bg12.jpg"],
    "battle hud": [
        "time_sign.png", "time_bg.png", "wave_bg.png", "wave_sign.png", "star_bg.png",
        "star_fade.png", "game_star.png", "energyline_bg.png", "energyline_fg.png",
        "energy_levin.png", "energy_sign.png", "energy_warning.png", "crystal_dizuo1.png",
        "crystal_dizuo2.png", "badge.png", "crystalline_bg.png", "crystalline_fg.png",
        "crystal_shield.png", "hurt_warning.png", "tips_start.png", "tips_timeend.png",
        "tips_last.png", "lattice_bg.png", "red_point.png", "price_tag.png", "refund_tag.png", "game_bg_fade.png", "game_x2.png",
        "menuitem_list.png", "menuitem_list_press.png", "menuitem_pause.png",
        "menuitem_pause_press.png", "menuitem_resume.png", "menuitem_resume_press.png",
        "menuitem_bomb.png", "menuitem_bomb_press.png", "bomb_num_bg.png",
        "menuitem_wood.png", "menuitem_wood_press.png", "menuitem_ice.png",
        "menuitem_ice_press.png", "menuitem_fire.png", "menuitem_fire_press.png",
        "item_stop.png", "defensive_selected.png", "btn_x1.png", "btn_x2.png",
        "addhp_bg.png", "addhp_btn.png", "button_upgrade.png", "button_backout.png",
        "defensive_upgrade.png", "ui_tv_focus6.png",
    ],
    "battle units": [
        "defensive_hp_bg.png", "defensive_hp_fg.png", "defensive_stop.png",
        "selected_point.png", "enemy_shadow.png", "enemy_hp_bg.png", "enemy_hp_fg.png",
        "skull.png", "minushp_sign.png",
    ] + [f"fraise_{kind}_{theme}.png" for kind in OBSTACLE_TYPES for theme in THEMES],
    "result and pause": [
        "end_back.png", "end_restart.png", "end_next.png", "gameover_revive_bg.png",
        "gameover_revive_btn.png", "gameover_shop_bg.png", "gameover_shop_btn.png",
        "gameover_strengen_bg.png", "gameover_strengen_btn.png", "close_button.png",
        "end_star_bg.png", "end_star.png", "end_fail_title.png", "end_win_title.png",
        "end_win_perfect_title.png", "end_win_light.png", "end_win_get_bg.png",
        "wanshengguanghuan.png", "gold_big.png", "strengthen_point1.png",
        "strengthen_point2.png", "gou.png", "manxue.png", "task_xiexian.png",
        "list_bg.png", "list_contine.png", "list_restart.png", "list_out.png",
    ],
    "tutorial": [
        "guide_circle.png", "guide_square.png", "guide_finger.png", "guide_tipsbg.png",
        "guide_tipsbg2.png", "guide_arrow.png",
    ],
    "title": [
        "telephone.png", "exit1.png", "intothegame1_difficulty1.png",
        "intothegame2_difficulty1.png", "intothegame1_difficulty2.png",
        "intothegame2_difficulty2.png", "main_sp1.png", "main_sp2.png", "set_up1.png",
        "account1.png", "sound_on.png", "music_on.png", "wenhao.png", "close_slash.png",
    ],
    "level map": [f"difficulty{mode}_an{result}.png"
                  for mode in LEVEL_SETS for result in NODE_RESULTS] + [
        "an4.png", "top_bg.png", "strengthen_icon1.png", "strengthen_icon2.png",
        "mall_icon1.png", "mall_icon2.png", "card_icon1.png", "card_icon2.png",
        "bottom_frame.png", "preferential.png", "deblocking.png", "foreverprop.png",
        "tips_bg.png", "bk2.png", "bk3.png", "difficulty2_buttom.png", "difficulty2_left.png", "map_hard.png",
        "home_button.png",
    ],
    "preparation": [
        "bg_card.png", "title_name1.png", "bg_prompt.png", "str.png", "infinite_physical.png",
        "str_add.png", "str_add_down.png", "ingame_se_sp.png", "moreprop.png", "yes1.png",
        "namebattery.png", "namehp.png", "nameenergy.png", "nametime.png",
        "prop1.png", "prop2.png", "prop3.png", "prop4.png", "str_money.png", "red.png",
        "sp.png", "spdown.png", "check.png",
    ],
    "strengthen": [
        "bg_strengthen.png", "obj1_on.png", "obj1_off.png", "obj2_on.png", "obj2_off.png",
        "introduction1.png", "introduction2.png", "white_hp.png", "white_atk.png",
        "white_size.png", "green_hp.png", "green_atk.png", "green_size.png",
        "str_chip1.png", "str_chip2.png", "strengthen_object1.png", "strengthen_object2.png", "str_max.png",
        "str_false.png", "str_true.png",
    ],
    "shop": [
        "shop_bg.png", "prop5.png", "prop8.png", "prop9.png", "namebomb.png",
        "resurrection.png", "namephysical.png", "namechip1.png", "namechip2.png",
        "bg_prop.png", "bg_prop_down.png", "shop_frame.png", "price_bar.png", "price_free.png", "x.png",
    ],
    "card draw": [
        "title_name2.png", "money_bg.png", "m_one_bg.png", "m_ten_bg.png", "one_button.png",
        "ten_button.png", "yes2.png", "again.png", "100.png", "888.png",
        "again_price_bg.png", "ten_title.png", "one_title.png", "frame1.png", "frame2.png",
        "card_x.png", "turn1.png", "turn2.png",
    ],
    "purchase": [
        "shop_pop_bg.png", "buy1.png", "mprop_bg.png", "mcontent_bg.png", "have.png", "jian.png",
    ] + [f"content{kind}.png" for kind in PURCHASE_KINDS],
    "gift packs": [
        "get_small.png", "package_line.png", "immediate.png", "packagex.png", "song.png",
        "prop_hp.png", "sp_content_2.png", "activation.png", "activation_true.png",
        "unactivation.png", "guide_pop_yes.png", "pop_close.png",
    ] + sorted(set(PACK_TITLES.values()), key=lambda name: (len(name), name)),
    "notice board": [
        "noticelayer_bg.png", "noticelayer_frame.png", "noticelayer_light.png",
        "the_remaining_days.png",
    ] + [f"noticelayer_package{n}.png" for n in range(1, 6)],
}

# The textures the particle systems draw with: white shapes on transparency with soft alpha
# edges, which every system tints with its own colours. Each particle is drawn as a square, so
# every texture is square: a soft round glow (64 x 64), a five-pointed star with a faint halo
# (64 x 64), a six-armed snowflake (32 x 32), a bright point with a thin four-way flare (32 x 32),
# a curved feather lying along x through the middle, quill to the left (64 x 64, its vane about
# 28 high), and a small soft grain (16 x 16).
PARTICLE_TEXTURES = ("particle_soft.png", "particle_star.png", "particle_snow.png",
                     "particle_spark.png", "particle_feather.png", "particle_sand.png")
PARTICLES = (
    "snow.plist", "sand.plist", "energyplus.plist", "upgrade_star.plist",
    "bomb_explosion_all.plist", "win_celebrate.plist", "yaoshui.plist", "addhp.plist",
    "crystal_attack.plist", "attack_ice.plist", "attack_light.plist", "attack_fire.plist",
    "yumao_left.plist", "yumao_right.plist", "line_ice_fire.plist", "card.plist",
    "strength.plist", "xianshi.plist", "jiesuo.plist",
    "blast_fire_wood.plist", "blast_fire_wood_splinters.plist", "blast_ice_fire.plist",
    "blast_ice_fire_shards.plist", "fraise_burn.plist", "fraise_smoke.plist",
    "fraise_break.plist", "fraise_dust.plist",
)

# Sound cues 0..30 in cue order; 0 and 1 are the looping music.
SOUND_CUES = (
    "background", "background2", "enemy_die", "line_destory", "fire_wood", "ice_fire",
    "wood_ice", "line_put", "button", "button2", "button3", "upgrade", "explosion",
    "attack_far", "attack_near", "victory", "shoot", "warning", "small_explosion",
    "big_explosion", "fired", "freezed", "get_energy", "gameover", "bad_move", "celebrate",
    "star", "getgold", "time", "start", "timeup",
)
SOUNDS = tuple(f"music/{base}.ogg" for base in SOUND_CUES)

# The system font for every text that is not a character-map number, in two weights.
SYSTEM_FONTS = ("fonts/DejaVuSans.ttf", "fonts/DejaVuSans-Bold.ttf")

STRINGS_FILE = "strings.xml"
# The pack texts: every kind but the two full-panel dialogs shows its first line, and all of
# those but kinds 5 and 17 a second one; the purchase pop-up reuses three second lines.
STRING_KEYS = (
    [f"tips{n}" for n in TIPS]
    + [f"package{kind}_content1" for kind in PACK_KINDS if kind not in (19, 31)]
    + [f"package{kind}_content2" for kind in PACK_KINDS if kind not in (5, 17, 19, 31)]
    + ["caozuo_tishi_1", "jinbi_buzu", "toast_new_player", "toast_restore_failed"]
)

ENEMY_DATA = ("enemy/Enemy1_JG.json", "enemy/Enemy2_JF.json", "enemy/Enemy3_JS.json",
              "enemy/Enemy4_YG.json", "enemy/Enemy5_YF.json", "enemy/Enemy6_YS.json")
DATA_FILES = (
    list(ENEMY_DATA)
    + [f"level/level{level}.json" for level in LEVELS]
    + [f"level/Fraise{n}.json" for n in range(1, 4)]
    + [f"setting/{name}.json"
       for name in ("level_setting", "crystal", "energy", "suggestlv", "string", "task")]
)

HEADER = """\
# Every asset the game loads, written by tools/assets/gen_manifest.py from tools/assets/manifest.py;
# tools/assets/check.py verifies resources/ against it. One entry a line, fields split by spaces,
# names relative to resources/:
#   file NAME            an image the game opens by name (PNG or JPEG)
#   font NAME W H        a character-map font: one row of the 11 glyphs 0123456789: of W x H each
#   atlas PLIST TEXTURE  a sprite atlas (texture-packer plist, format 2) and its texture image
#   page PLIST TEXTURE   an atlas packed from other atlases and pictures, up to date with them
#   frame PLIST NAME     a sprite-frame name the game looks up; it must be a frame of PLIST
#   particle NAME        a particle system (particle-designer plist)
#   truetype NAME        a TrueType font file
#   sound NAME           an Ogg Vorbis sound
#   strings FILE KEY     a key the game reads from the dictionary FILE
#   json NAME            a data file: a JSON array of objects
"""


def entries():
    """The manifest as tuples of fields, in file order."""
    for group, names in IMAGES.items():
        yield ("#", group)
        for name in names:
            yield ("file", name)
    yield ("#", "particle textures")
    for name in PARTICLE_TEXTURES:
        yield ("file", name)
    yield ("#", "character-map fonts")
    for name, (width, height) in FONTS.items():
        yield ("font", name, str(width), str(height))
    yield ("#", "sprite atlases")
    for plist, (texture, frames) in ATLASES.items():
        yield ("atlas", plist, texture)
        for frame in frames:
            yield ("frame", plist, frame)
    yield ("#", "battle pages")
    for page in PAGES:
        yield ("page", page + ".plist", page + ".png")
    yield ("#", "particle systems")
    for name in PARTICLES:
        yield ("particle", name)
    yield ("#", "system font")
    for name in SYSTEM_FONTS:
        yield ("truetype", name)
    yield ("#", "sounds, in cue order")
    for name in SOUNDS:
        yield ("sound", name)
    yield ("#", "texts")
    for key in STRING_KEYS:
        yield ("strings", STRINGS_FILE, key)
    yield ("#", "data files")
    for name in DATA_FILES:
        yield ("json", name)


def render():
    lines = [HEADER]
    for fields in entries():
        if fields[0] == "#":
            lines.append(f"\n# {fields[1]}\n")
        else:
            lines.append(" ".join(fields) + "\n")
    return "".join(lines)


def write(path):
    with open(path, "w", encoding="utf-8", newline="\n") as out:
        out.write(render())
