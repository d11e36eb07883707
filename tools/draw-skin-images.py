#!/usr/bin/env python3
"""The source of the factory skin's images: draws each as SVG and renders it into resources/Skins/default.

The results are committed, so only someone who changes the artwork runs this. Needs rsvg-convert (librsvg2-bin).
"""

import math
import pathlib
import subprocess

FOLDER = pathlib.Path(__file__).resolve().parent.parent / "resources" / "Skins" / "default"

# The skin places its widgets on the background by the same numbers.
WIDTH, HEIGHT = 900, 520
HEADER_HEIGHT = 46
CONTROLS_TOP = 410
GRAPH = (52, 80, 821, 221)
HISTORY = (52, 324, 821, 74)

PANEL, RAISED, WELL, EDGE = "#14181d", "#1b2027", "#0a0e12", "#2a313a"
ACCENT, WARNING = "#46d2c8", "#f0a848"

# File name suffix: (face, ink, edge). The skin engine finds a state's image by its suffix. The keyboard's focus
# rings the control in the accent.
STATES = {
    "": ("#252c35", "#aeb8c4", EDGE),
    "_hover": ("#303945", "#e8edf2", EDGE),
    "_focus": ("#252c35", "#e8edf2", ACCENT),
    "_pushed": ("#1c4a4a", ACCENT, EDGE),
    "_disabled": ("#1f252c", "#4b545f", EDGE),
}

KNOB_SIZE, KNOB_FRAMES, KNOB_SWEEP = 52, 101, 270

ICONS = {
    "previous": "M16 8 11 13 16 18",
    "next": "M12 8 17 13 12 18",
    "undo": "M12 7 8.5 10.5 12 14M9 10.5h6.5a4 4 0 0 1 0 8H12",
    "redo": "M16 7 19.5 10.5 16 14M19 10.5h-6.5a4 4 0 0 0 0 8H16",
    "menu": "M8 8.5h12M8 13h12M8 17.5h12",
}


def render(name, width, height, body):
    svg = f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}">{body}</svg>'
    subprocess.run(["rsvg-convert", "-o", FOLDER / f"{name}.png"], input=svg.encode(), check=True)


def stroke(path, colour, width=1.6):
    return (f'<path d="{path}" fill="none" stroke="{colour}" stroke-width="{width}" '
            'stroke-linecap="round" stroke-linejoin="round"/>')


def plate(width, height, face, edge=EDGE, top=0):
    return (f'<rect x="0.5" y="{top + 0.5}" width="{width - 1}" height="{height - 1}" rx="4" '
            f'fill="{face}" stroke="{edge}"/>')


def chevron(x, y, ink):
    return stroke(f"M{x - 3} {y - 1.5}l3 3 3-3", ink, 1.3)


def draw_background():
    wells = "".join(f'<rect x="{x - 0.5}" y="{y - 0.5}" width="{w + 1}" height="{h + 1}" fill="{WELL}" '
                    f'stroke="{EDGE}"/>' for x, y, w, h in (GRAPH, HISTORY))
    separators = "".join(f'<path d="M{x}.5 {CONTROLS_TOP + 16}v78" stroke="{EDGE}"/>' for x in (328, 608))
    logo = (f'<circle cx="30" cy="23" r="11" fill="none" stroke="{ACCENT}" stroke-width="1.6"/>'
            + stroke("M22.5 27.5c4 0 3.5-11 6-11s2 8 3.5 8 1-3 2.2-3 1 6 3.3 6", "#e8edf2", 1.3))
    render("background", WIDTH, HEIGHT, f'''
        <rect width="{WIDTH}" height="{HEIGHT}" fill="{PANEL}"/>
        <rect width="{WIDTH}" height="{HEADER_HEIGHT}" fill="{RAISED}"/>
        <rect y="{CONTROLS_TOP}" width="{WIDTH}" height="{HEIGHT - CONTROLS_TOP}" fill="{RAISED}"/>
        <path d="M0 {HEADER_HEIGHT - 0.5}h{WIDTH}M0 {CONTROLS_TOP + 0.5}h{WIDTH}" stroke="{EDGE}"/>
        {wells}{separators}{logo}''')


def knob_point(position, radius):
    angle = math.radians((position - 0.5) * KNOB_SWEEP)
    return f"{radius * math.sin(angle):.2f} {-radius * math.cos(angle):.2f}"


def knob_arc(start, end, colour):
    start, end = sorted((start, end))
    large = int((end - start) * KNOB_SWEEP > 180)
    return stroke(f"M{knob_point(start, 23)}A23 23 0 {large} 1 {knob_point(end, 23)}", colour, 3)


def draw_knob(name, origin, cap_edge=WELL):
    """A film strip whose lit arc runs from the origin to the value."""
    frames = ['<linearGradient id="cap" x2="0" y2="1"><stop stop-color="#39424e"/>'
              '<stop offset="1" stop-color="#232a32"/></linearGradient>']
    for frame in range(KNOB_FRAMES):
        position = frame / (KNOB_FRAMES - 1)
        frames.append(f'''<g transform="translate({KNOB_SIZE / 2} {KNOB_SIZE * (frame + 0.5)})">
            {knob_arc(0, 1, "#303843")}{knob_arc(origin, position, ACCENT)}
            <circle r="17" fill="url(#cap)" stroke="{cap_edge}" stroke-width="{1.6 if cap_edge != WELL else 1}"/>
            {stroke(f"M{knob_point(position, 7)}L{knob_point(position, 14)}", "#e8edf2", 2)}</g>''')
    render(name, KNOB_SIZE, KNOB_SIZE * KNOB_FRAMES, "".join(frames))


def draw_buttons():
    for suffix, (face, ink, edge) in STATES.items():
        for name, path in ICONS.items():
            render(name + suffix, 28, 26, plate(28, 26, face, edge) + stroke(path, ink))
        if suffix != "_disabled":
            render("button" + suffix, 108, 24, plate(108, 24, face, edge))
            render("list" + suffix, 108, 24, plate(108, 24, face, edge) + chevron(97, 12, ink))
            render("preset" + suffix, 240, 26, plate(240, 26, WELL, face if edge == EDGE else edge)
                   + chevron(228, 13, ink))
            render("midi" + suffix, 12, 14, chevron(6, 7, ink if suffix else "#5d6875"))


def draw_bypass():
    for suffix in ("", "_hover", "_focus"):
        face, _, edge = STATES[suffix]
        render("bypass" + suffix, 72, 52, plate(72, 26, face, edge)
               + plate(72, 26, "#5a3e16", WARNING if edge == EDGE else edge, 26))


if __name__ == "__main__":
    draw_background()
    for suffix, cap_edge in (("", WELL), ("_focus", ACCENT)):
        draw_knob("knob" + suffix, 0, cap_edge)
        draw_knob("knob_centred" + suffix, 0.5, cap_edge)
    draw_buttons()
    draw_bypass()
