"""Battle-field geometry shared by the level generator and the data validator.

Field cells are numbered 6 * row + lane (rows 0..8 from the top, lanes 1..6 from the left).
Obstacles sit in field rows 2..6; lattice points (1..30) sit on the boundary between field rows
r + 1 and r + 2 for lattice row r, between lanes j and j + 1 for lattice column j.
"""

FRAISE_LOCATIONS = {1: 20, 2: 30, 3: 25}
LATTICE_POINTS = 30
LANES = 6


def cell(row, lane):
    return 6 * row + lane


def row_of(c):
    return (c - 1) // 6


def lane_of(c):
    return (c - 1) % 6 + 1


def obstacle_cells(kind, location):
    """Field cells an obstacle of a type at a location covers, in the order the game records them."""
    if kind == 1:
        top_left = location + 12 + (location - 1) // 5
        return [top_left, top_left + 1, top_left + 6, top_left + 7]
    if kind == 2:
        return [location + 12]
    if kind == 3:
        left = location + 12 + (location - 1) // 5
        return [left, left + 1]
    raise ValueError("obstacle type %d" % kind)


def point_row(p):
    return (p - 1) // 5


def point_column(p):
    return (p - 1) % 5 + 1


def cells_touching_point(p):
    """Field cells above and below a bar on lattice point p; ice and wood may not touch an obstacle."""
    r, j = point_row(p), point_column(p)
    c = p + 6 + r
    assert c == cell(r + 1, j)
    return [c, c + 1, c + 6, c + 7]


def neighbouring_points(p):
    j = point_column(p)
    result = []
    if j > 1:
        result.append(p - 1)
    if j < 5:
        result.append(p + 1)
    return result


def wall_lanes(wood_points):
    """For each lattice row, the lanes a wood wall covers."""
    walls = {}
    for p in wood_points:
        j = point_column(p)
        walls.setdefault(point_row(p), set()).update((j, j + 1))
    return walls


def nearest_lane(own, free, right_ties=None):
    """The enemy's pick among free lanes: the nearest; a tie goes left for lanes 1-3 and right for
    lanes 4-6, or always left when right_ties is False (the obstacle-only choice)."""
    if right_ties is None:
        right_ties = own >= 4
    best = None
    for k in sorted(free):
        d = abs(k - own)
        if best is None or d < abs(best - own) or (d == abs(best - own) and right_ties):
            best = k
    return best


def lane_problems(occupied, wood_points=()):
    """Places where a walking (non-flying) enemy would stop for good: every lane closed in a row pair,
    or the way to the nearest open lane crossing an obstacle in the enemy's own row. Enemies steer
    from row 1 to row 7; an enemy in row R looks at obstacles in rows R and R + 1 and at walls on
    lattice row R - 1."""
    occupied = set(occupied)
    walls = wall_lanes(wood_points)
    problems = []
    for r in range(1, 8):
        blocked_by_obstacle = {k for k in range(1, LANES + 1)
                               if cell(r, k) in occupied or cell(r + 1, k) in occupied}
        blocked = blocked_by_obstacle | walls.get(r - 1, set())
        free = [k for k in range(1, LANES + 1) if k not in blocked]
        obstacle_free = [k for k in range(1, LANES + 1) if k not in blocked_by_obstacle]
        if len(obstacle_free) < 2:
            problems.append("row %d: fewer than two lanes clear of obstacles" % r)
            continue
        for j in range(1, LANES + 1):
            if cell(r, j) in occupied or j not in blocked:
                continue
            if free:
                target = nearest_lane(j, free)
            elif j in obstacle_free:
                continue  # walled in: it breaks the wall in front of it
            else:
                target = nearest_lane(j, obstacle_free, right_ties=False)
            lo, hi = sorted((j, target))
            if any(cell(r, k) in occupied for k in range(lo + 1, hi)):
                problems.append("row %d lane %d: the way to lane %d is shut by an obstacle" % (r, j, target))
    return problems


# Pairs of battle tasks one win can never fulfil together: building one ice bar and winning with no
# ice standing is possible only by removing it, and the pause list and the result screen count the
# bar as the task's proof; the same for wood; winning with no fire and with no ice leaves wood alone,
# and with no wood and no fire ice alone, neither of which can kill.
FORBIDDEN_TASK_PAIRS = ({4, 12}, {5, 10}, {11, 12}, {10, 11})
OBSTACLE_TASKS = (1, 2, 3)
NO_FIRE_TASK = 11


def fire_reaches_obstacles(fire_points, layouts):
    """Whether a pre-built fire bar burns an obstacle in every layout: only fire breaks obstacles,
    so a win with no fire bar can still break them when the battle starts with one by them."""
    def reached(obstacles):
        cells = set()
        for kind, loc in obstacles:
            cells.update(obstacle_cells(kind, loc))
        return any(cells & set(cells_touching_point(p)) for p in fire_points)
    return bool(fire_points) and all(reached(obstacles) for obstacles in layouts)


JOIN_TASKS = (13, 14)
# The element each "win with no ..." task keeps off the lattice: every bar placed counts, also one
# blown up in a blast.
SPARED_ELEMENT = {10: "wood", 11: "fire", 12: "ice"}


def task_pair_problem(pair, fire_points, layouts, elements):
    """Why two battle tasks cannot both be done in one win on a level allowing `elements`, or None."""
    tasks = set(pair)
    if any(forbidden <= tasks for forbidden in FORBIDDEN_TASK_PAIRS):
        return "they contradict each other"
    for spare, element in SPARED_ELEMENT.items():
        if spare in tasks and tasks & set(JOIN_TASKS) and len(set(elements) - {element}) < 2:
            return "joining two bars needs two elements besides the one the level spares"
    if NO_FIRE_TASK in tasks and tasks & set(OBSTACLE_TASKS) \
            and not fire_reaches_obstacles(fire_points, layouts):
        return "only fire breaks obstacles, and no pre-built fire bar stands by them"
    return None
