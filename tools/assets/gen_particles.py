"""Writes the particle systems (particle-designer property lists) into resources/.

Each system names one of the shared particle textures of manifest.PARTICLE_TEXTURES by file name;
those are white shapes with soft alpha edges, drawn with the battle art, and every system tints
them with its own colours. Sizes and speeds are in design points of the 540 x 960 screen.
"""
import os
import plistlib
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import manifest  # noqa: E402

GL_ONE = 1
GL_SRC_ALPHA = 0x0302
GL_ONE_MINUS_SRC_ALPHA = 0x0303
ADDITIVE = (GL_SRC_ALPHA, GL_ONE)
NORMAL = (GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA)
FOREVER = -1.0


# ---------------------------------------------------------------- systems


def system(texture, max_particles, duration, life, size, colour, blend=ADDITIVE, *,
           angle=(90.0, 0.0), speed=(0.0, 0.0), gravity=(0.0, 0.0), source=(0.0, 0.0),
           spread=(0.0, 0.0),
           radial_accel=(0.0, 0.0), tangential_accel=(0.0, 0.0), rotation=(0, 0, 0, 0),
           radial=None, emission_rate=None):
    """One particle-designer dictionary.

    life and size are (value, variance) and (start, start variance, finish, finish variance);
    colour is ((start rgba), (start variance), (finish rgba), (finish variance)); radial, when
    given, makes a radial emitter: (max radius, its variance, min radius, its variance,
    degrees per second, its variance).
    """
    start, start_var, finish, finish_var = colour
    data = {
        "configName": "",
        "textureFileName": texture,
        "maxParticles": max_particles,
        "duration": float(duration),
        "emitterType": 0 if radial is None else 1,
        "angle": float(angle[0]), "angleVariance": float(angle[1]),
        "particleLifespan": float(life[0]), "particleLifespanVariance": float(life[1]),
        "emissionRate": float(emission_rate if emission_rate is not None
                              else max_particles / life[0]),
        "sourcePositionx": float(source[0]), "sourcePositiony": float(source[1]),
        "sourcePositionVariancex": float(spread[0]), "sourcePositionVariancey": float(spread[1]),
        "startParticleSize": float(size[0]), "startParticleSizeVariance": float(size[1]),
        "finishParticleSize": float(size[2]), "finishParticleSizeVariance": float(size[3]),
        "rotationStart": float(rotation[0]), "rotationStartVariance": float(rotation[1]),
        "rotationEnd": float(rotation[2]), "rotationEndVariance": float(rotation[3]),
        "blendFuncSource": blend[0], "blendFuncDestination": blend[1],
        "gravityx": float(gravity[0]), "gravityy": float(gravity[1]),
        "speed": float(speed[0]), "speedVariance": float(speed[1]),
        "radialAcceleration": float(radial_accel[0]),
        "radialAccelVariance": float(radial_accel[1]),
        "tangentialAcceleration": float(tangential_accel[0]),
        "tangentialAccelVariance": float(tangential_accel[1]),
        "maxRadius": 0.0, "maxRadiusVariance": 0.0, "minRadius": 0.0, "minRadiusVariance": 0.0,
        "rotatePerSecond": 0.0, "rotatePerSecondVariance": 0.0,
    }
    if radial is not None:
        keys = ("maxRadius", "maxRadiusVariance", "minRadius", "minRadiusVariance",
                "rotatePerSecond", "rotatePerSecondVariance")
        data.update({key: float(value) for key, value in zip(keys, radial)})
    for when, rgba, variance in (("start", start, start_var), ("finish", finish, finish_var)):
        for part, value, spread_value in zip(("Red", "Green", "Blue", "Alpha"), rgba, variance):
            data[f"{when}Color{part}"] = float(value)
            data[f"{when}Color{part}Variance"] = float(spread_value)
    return data


NONE = (0, 0, 0, 0)

SYSTEMS = {
    # Weather over the whole field, placed at the centre of the screen. Flakes and grains are
    # born over (and a little beyond the upwind edges of) the screen, so the field is covered
    # from the first second and stays evenly covered as they drift.
    "snow.plist": system(
        "particle_snow.png", 140, FOREVER, (7.0, 2.0), (16, 8, 10, 4),
        ((1, 1, 1, 0.95), (0, 0, 0, 0.05), (0.9, 0.95, 1, 0.0), NONE), NORMAL,
        angle=(260, 15), speed=(55, 20), gravity=(-6, -8), source=(40, 200),
        spread=(320, 660), tangential_accel=(0, 10), rotation=(0, 180, 0, 360)),
    # Grains a good deal darker than the sand they blow over, or they vanish on game_bg3, and
    # many of them, large and fast, so that the storm reads at a glance over the whole field.
    "sand.plist": system(
        "particle_sand.png", 480, FOREVER, (3.0, 0.8), (20, 7, 13, 4),
        ((0.4, 0.24, 0.1, 1.0), (0.08, 0.06, 0.03, 0.0), (0.36, 0.22, 0.09, 0.45), NONE),
        NORMAL, angle=(195, 8), speed=(240, 70), gravity=(-30, -20), source=(300, 125),
        spread=(580, 605), rotation=(0, 180, 0, 360)),
    # Energy earned flies to the energy icon as a golden spark with a short trail.
    "energyplus.plist": system(
        "particle_soft.png", 50, 1.0, (0.35, 0.1), (26, 6, 6, 2),
        ((1, 0.9, 0.35, 1), (0, 0.08, 0.1, 0), (1, 0.55, 0.1, 0), NONE),
        angle=(90, 180), speed=(18, 8)),
    "upgrade_star.plist": system(
        "particle_star.png", 24, 0.3, (0.8, 0.2), (24, 6, 8, 4),
        ((1, 0.92, 0.45, 1), (0, 0.05, 0.15, 0), (1, 0.7, 0.2, 0), NONE),
        angle=(90, 60), speed=(140, 40), gravity=(0, -220), spread=(80, 8),
        rotation=(0, 180, 180, 180), emission_rate=80),
    "bomb_explosion_all.plist": system(
        "particle_soft.png", 200, 0.45, (0.9, 0.3), (70, 24, 130, 30),
        ((1, 0.6, 0.25, 0.7), (0, 0.15, 0.1, 0.1), (0.6, 0.15, 0.05, 0), (0.1, 0.05, 0, 0)),
        angle=(90, 180), speed=(430, 150), radial_accel=(-120, 40), spread=(30, 30),
        emission_rate=600),
    # Confetti raining from the top edge when the level is won.
    "win_celebrate.plist": system(
        "particle_star.png", 320, 3.0, (3.5, 1.0), (18, 6, 12, 4),
        ((0.65, 0.65, 0.65, 1), (0.35, 0.35, 0.35, 0), (0.7, 0.7, 0.7, 0.2), (0.3, 0.3, 0.3, 0)),
        NORMAL, angle=(270, 35), speed=(160, 60), gravity=(0, -90), spread=(270, 10),
        rotation=(0, 180, 0, 720), emission_rate=110),
    # A red glow circling the potion button while the crystal is hurt.
    "yaoshui.plist": system(
        "particle_soft.png", 40, FOREVER, (1.0, 0.3), (20, 4, 6, 2),
        ((1, 0.3, 0.4, 0.9), (0, 0.1, 0.1, 0.1), (1, 0.65, 0.7, 0), NONE),
        angle=(0, 180), radial=(42, 4, 32, 2, 140, 20)),
    # Healing sparkles rising from the crystal after a potion.
    "addhp.plist": system(
        "particle_star.png", 120, 2.0, (1.2, 0.4), (26, 8, 6, 3),
        ((0.45, 1, 0.55, 1), (0.1, 0, 0.1, 0), (0.85, 1, 0.65, 0), NONE),
        angle=(90, 30), speed=(120, 40), gravity=(0, 60), spread=(60, 20), emission_rate=60),
    # The crystal's bolt: a blue-violet ball of light moved to its target by the game.
    "crystal_attack.plist": system(
        "particle_soft.png", 50, 0.5, (0.3, 0.1), (34, 6, 6, 2),
        ((0.5, 0.85, 1, 1), (0.05, 0.05, 0, 0), (0.8, 0.45, 1, 0), NONE),
        angle=(0, 180), speed=(30, 15), emission_rate=100),
    # The three enemy projectiles (ice, lightning, fire), each moved by the game.
    "attack_ice.plist": system(
        "particle_snow.png", 40, 0.7, (0.35, 0.1), (24, 4, 8, 2),
        ((0.65, 0.92, 1, 1), (0.05, 0.04, 0, 0), (0.9, 1, 1, 0), NONE),
        angle=(90, 180), speed=(25, 10), rotation=(0, 180, 0, 180), emission_rate=90),
    "attack_light.plist": system(
        "particle_spark.png", 40, 0.7, (0.25, 0.1), (24, 6, 8, 3),
        ((1, 1, 0.6, 1), (0, 0, 0.2, 0), (0.7, 0.6, 1, 0), NONE),
        angle=(90, 180), speed=(40, 20), rotation=(0, 180, 0, 180), emission_rate=100),
    "attack_fire.plist": system(
        "particle_soft.png", 40, 0.7, (0.35, 0.1), (24, 6, 8, 3),
        ((1, 0.55, 0.15, 1), (0, 0.15, 0.1, 0), (0.8, 0.1, 0.05, 0), NONE),
        angle=(90, 30), speed=(40, 15), gravity=(0, 40), emission_rate=90),
    # White feathers thrown out when the crystal's wings open.
    "yumao_left.plist": system(
        "particle_feather.png", 20, 0.3, (1.4, 0.4), (36, 8, 28, 6),
        ((1, 1, 1, 1), NONE, (0.92, 0.96, 1, 0), NONE), NORMAL,
        angle=(150, 30), speed=(90, 30), gravity=(0, -45), spread=(10, 20),
        rotation=(0, 180, 0, 360), emission_rate=60),
    "yumao_right.plist": system(
        "particle_feather.png", 20, 0.3, (1.4, 0.4), (36, 8, 28, 6),
        ((1, 1, 1, 1), NONE, (0.92, 0.96, 1, 0), NONE), NORMAL,
        angle=(30, 30), speed=(90, 30), gravity=(0, -45), spread=(10, 20),
        rotation=(0, 180, 0, 360), emission_rate=60),
    # Fire meeting wood or ice: the white-hot flash both blasts start with; each has its own
    # systems on top (below).
    "line_ice_fire.plist": system(
        "particle_soft.png", 30, 0.1, (0.25, 0.08), (50, 12, 100, 16),
        ((1, 0.95, 0.8, 0.6), (0, 0.05, 0.1, 0.1), (1, 0.8, 0.5, 0), NONE),
        angle=(90, 180), speed=(140, 40), spread=(50, 8), emission_rate=300),
    # Fire and wood: flames roaring up over the two lanes, and burning splinters thrown out.
    "blast_fire_wood.plist": system(
        "particle_soft.png", 160, 0.3, (0.8, 0.25), (60, 20, 18, 6),
        ((1, 0.72, 0.18, 0.95), (0, 0.2, 0.1, 0.05), (0.75, 0.12, 0.03, 0), NONE), NORMAL,
        angle=(90, 55), speed=(230, 80), gravity=(0, 160), spread=(80, 8), emission_rate=540),
    "blast_fire_wood_splinters.plist": system(
        "particle_feather.png", 40, 0.15, (1.0, 0.25), (24, 6, 18, 4),
        ((0.55, 0.33, 0.15, 1), (0.08, 0.05, 0.03, 0), (0.25, 0.12, 0.05, 0), NONE), NORMAL,
        angle=(90, 70), speed=(330, 100), gravity=(0, -700), spread=(70, 6),
        rotation=(0, 180, 720, 360), emission_rate=300),
    # Fire and ice: a cloud of steam billowing up, with ice shards flying out of it.
    "blast_ice_fire.plist": system(
        "particle_soft.png", 90, 0.35, (1.3, 0.3), (40, 12, 130, 30),
        ((0.95, 0.98, 1, 0.85), (0.03, 0.02, 0, 0.1), (0.85, 0.9, 0.95, 0), NONE), NORMAL,
        angle=(90, 50), speed=(150, 60), gravity=(0, 60), radial_accel=(-60, 20),
        spread=(80, 10), emission_rate=260),
    "blast_ice_fire_shards.plist": system(
        "particle_spark.png", 50, 0.12, (0.7, 0.15), (34, 8, 10, 2),
        ((0.35, 0.75, 1, 1), (0.1, 0.05, 0, 0), (0.2, 0.5, 0.95, 0), NONE), NORMAL,
        angle=(90, 180), speed=(380, 120), gravity=(0, -300), rotation=(0, 180, 360, 180),
        emission_rate=420),
    # An obstacle burning under a fire bar: flames along it and smoke rising off it, for as long
    # as it burns (the game spreads them over the obstacle's width).
    "fraise_burn.plist": system(
        "particle_soft.png", 60, FOREVER, (0.7, 0.2), (34, 8, 8, 3),
        ((1, 0.62, 0.15, 0.95), (0, 0.15, 0.08, 0.05), (0.85, 0.12, 0.02, 0), NONE),
        angle=(90, 12), speed=(100, 25), gravity=(0, 60), spread=(30, 6)),
    "fraise_smoke.plist": system(
        "particle_soft.png", 30, FOREVER, (1.6, 0.4), (24, 6, 70, 16),
        ((0.3, 0.28, 0.26, 0.55), (0.05, 0.05, 0.05, 0.1), (0.5, 0.48, 0.46, 0), NONE), NORMAL,
        angle=(90, 12), speed=(45, 15), gravity=(8, 10), spread=(25, 4)),
    # An obstacle breaking: chunks flung up and falling, in a puff of dust.
    "fraise_break.plist": system(
        "particle_sand.png", 60, 0.1, (0.9, 0.25), (22, 8, 14, 4),
        ((0.45, 0.36, 0.28, 1), (0.1, 0.08, 0.06, 0), (0.3, 0.24, 0.18, 0), NONE), NORMAL,
        angle=(90, 70), speed=(300, 90), gravity=(0, -800), spread=(30, 10),
        rotation=(0, 180, 540, 360), emission_rate=600),
    "fraise_dust.plist": system(
        "particle_soft.png", 50, 0.2, (1.0, 0.3), (40, 10, 110, 20),
        ((0.78, 0.7, 0.58, 0.7), (0.05, 0.05, 0.05, 0.1), (0.7, 0.64, 0.55, 0), NONE), NORMAL,
        angle=(0, 180), speed=(120, 40), radial_accel=(-100, 20), spread=(30, 10),
        emission_rate=250),
    # Sparkles over a card that has just landed.
    "card.plist": system(
        "particle_star.png", 30, 0.5, (0.8, 0.3), (24, 8, 0, 0),
        ((1, 0.95, 0.7, 1), (0, 0.05, 0.2, 0), (1, 0.8, 0.4, 0), NONE),
        angle=(90, 180), speed=(20, 10), spread=(60, 80), rotation=(0, 180, 90, 90),
        emission_rate=60),
    # The strengthen screen's burst when a grade goes up.
    "strength.plist": system(
        "particle_star.png", 150, 0.5, (1.2, 0.3), (30, 10, 4, 2),
        ((0.45, 0.8, 1, 1), (0.1, 0.1, 0, 0), (1, 1, 1, 0), NONE),
        angle=(90, 180), speed=(230, 60), gravity=(0, 50), radial_accel=(-160, 30),
        rotation=(0, 180, 180, 180), emission_rate=300),
    # Glows that draw the eye to the level map's offer and unlock entries.
    "xianshi.plist": system(
        "particle_star.png", 30, FOREVER, (1.5, 0.5), (22, 8, 4, 2),
        ((1, 0.8, 0.35, 0.9), (0, 0.1, 0.1, 0.1), (1, 0.45, 0.2, 0), NONE),
        angle=(0, 180), radial=(50, 6, 12, 4, 90, 20), rotation=(0, 180, 180, 90)),
    "jiesuo.plist": system(
        "particle_soft.png", 30, FOREVER, (1.5, 0.5), (22, 8, 4, 2),
        ((0.45, 1, 0.85, 0.9), (0.1, 0, 0.1, 0.1), (0.4, 0.75, 1, 0), NONE),
        angle=(0, 180), radial=(45, 6, 10, 4, -80, 20)),
}


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources")
    os.makedirs(out, exist_ok=True)
    if set(SYSTEMS) != set(manifest.PARTICLES):
        raise SystemExit("gen_particles: the particle systems differ from the manifest's")
    unknown = {data["textureFileName"] for data in SYSTEMS.values()} - set(
        manifest.PARTICLE_TEXTURES)
    if unknown:
        raise SystemExit(f"gen_particles: textures not in the manifest: {sorted(unknown)}")
    for name, data in SYSTEMS.items():
        with open(os.path.join(out, name), "wb") as f:
            plistlib.dump(data, f, sort_keys=True)


if __name__ == "__main__":
    main()
