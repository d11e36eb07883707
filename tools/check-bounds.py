#!/usr/bin/env python3
"""Fails where a bound is not said from one place: a `kMax` or `kMost` constant outside the bounds header of its folder,
a line of a bounds header without the comment that says what it bounds, or a message that types a number that a bound
of its subsystem holds, where it should build the number from the constant."""

import pathlib
import re
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent

# Each bounds header and the folder whose messages say its bounds.
SUBSYSTEMS = {
    "SkinEngine/parser/SkinBounds.h": "SkinEngine/",
    "graphics/GraphicsBounds.h": "graphics/",
    "platform/ui/UIBounds.h": "platform/ui/",
    "platform/system/SystemBounds.h": "platform/system/",
    "script/engine/ScriptBounds.h": "script/",
    "hosting/HostingBounds.h": "hosting/",
    "hosting/vst/EffectBounds.h": "hosting/vst/",
    "hosting/vst3/VST3Bounds.h": "hosting/vst3/",
    "host-app/session/HostBounds.h": "host-app/",
    "foundation/serialization/DocumentBounds.h": "foundation/serialization/",
}

BOUND_NAME = re.compile(r"\bconstexpr\b[^=;(]*\b(k(?:Max|Most)[A-Z0-9]\w*)\s*(?:=|\{)")
BOUND_LINE = re.compile(r"^\s*inline\s+constexpr\b[^=;{]*\b(k\w+)\s*(=\s*|\{)([^;]*);\s*(///<.*)?$")
LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
NUMBER = re.compile(r"(?<![\w.])(\d[\d,']*)(?:\s*(MiB|KiB))?(?![\w.])")
SMALLEST_CHECKED = 100  # smaller figures stand in too many texts for other reasons


def tracked(*patterns):
    listed = subprocess.run(["git", "ls-files", "--", *patterns], cwd=ROOT, check=True, capture_output=True, text=True)
    return [path for path in listed.stdout.splitlines() if (ROOT / path).is_file()]


def value_of(expression, known):
    """The value of a constant's expression where it is plain arithmetic of literals and earlier bounds, else None."""
    text = re.sub(r"\b(?:std::)?u?int\d+_t\{([^}]*)\}|\bstd::size_t\{([^}]*)\}|\bSteinberg::int32\{([^}]*)\}",
                  lambda match: next(group for group in match.groups() if group is not None), expression)
    text = re.sub(r"(\d)'(\d)", r"\1\2", text)
    text = re.sub(r"(\d+)(?:u|ull|ul|f)\b", r"\1", text)
    for name, value in known.items():
        text = re.sub(rf"\b(?:\w+::)*{name}\b", str(value), text)
    if not re.fullmatch(r"[\d\s<>*+()-.]+", text):
        return None
    try:
        return eval(text, {"__builtins__": {}})  # only digits and operators reach here
    except (SyntaxError, ValueError, TypeError):
        return None


def read_bounds(header, faults):
    values = {}
    for number, line in enumerate((ROOT / header).read_text().splitlines(), 1):
        match = BOUND_LINE.match(line)
        if not match:
            if re.match(r"^\s*inline\s+constexpr\b", line):
                faults.append(f"{header}:{number}: a bound on more than one line, or without its ///< comment")
            continue
        name, opening, expression, comment = match.groups()
        if opening == "{":
            expression = expression.removesuffix("}")
        if not comment or len(comment.strip()) <= len("///<"):
            faults.append(f"{header}:{number}: {name} has no ///< comment that says what it bounds")
        value = value_of(expression, values)
        if value is not None:
            values[name] = value
    return values


def figures(literal):
    for match in NUMBER.finditer(literal):
        digits = match.group(1).replace(",", "").replace("'", "")
        if not digits.isdigit():
            continue
        value = int(digits)
        unit = match.group(2)
        yield value << 20 if unit == "MiB" else value << 10 if unit == "KiB" else value, match.group(0)


def typed_figures(folder, values, faults):
    bounded = {}
    for name, value in values.items():
        if isinstance(value, int) and value >= SMALLEST_CHECKED:
            bounded[value] = f"{bounded[value]} or {name}" if value in bounded else name
    for path in tracked(f"{folder}*.h", f"{folder}*.cpp"):
        if path.endswith("Bounds.h"):
            continue
        for number, line in enumerate((ROOT / path).read_text(errors="replace").splitlines(), 1):
            code = line.split("//", 1)[0] if not re.search(r'"[^"]*//', line) else line
            if re.match(r"\s*#", code):
                continue
            for literal in LITERAL.findall(code):
                for value, text in figures(literal):
                    if value in bounded:
                        faults.append(f"{path}:{number}: \"{text}\" types {bounded[value]}: build it from the constant")


def constants_outside(faults):
    """A `kMax` constant in a folder with a bounds header, or beneath it, and a `kMost` one anywhere."""
    folders = tuple(header.rsplit("/", 1)[0] + "/" for header in SUBSYSTEMS)
    for path in tracked("*.h", "*.cpp"):
        if path.endswith("Bounds.h") or path.startswith(("tests/", "benchmarks/")):
            continue
        for number, line in enumerate((ROOT / path).read_text(errors="replace").splitlines(), 1):
            match = BOUND_NAME.search(line.split("//", 1)[0])
            if match and (path.startswith(folders) or match.group(1).startswith("kMost")):
                faults.append(f"{path}:{number}: {match.group(1)} belongs in the folder's bounds header")


def main():
    faults = []
    headers = tracked("*Bounds.h")
    for header in headers:
        if header not in SUBSYSTEMS:
            faults.append(f"{header}: a bounds header that tools/check-bounds.py does not know: add it to SUBSYSTEMS")
    for header, folder in SUBSYSTEMS.items():
        if (ROOT / header).is_file():
            typed_figures(folder, read_bounds(header, faults), faults)
    constants_outside(faults)
    if faults:
        print("These bounds are not said from one place:", *faults, sep="\n", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
