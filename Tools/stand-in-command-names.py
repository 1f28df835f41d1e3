#!/usr/bin/env python3
"""Writes the command codes of the stand-in's rule files and scenarios by
their names in KxMessageCmd.h: the CMD field of on, watch, answer, send and
expect lines. A number without a name stays; running it again changes
nothing.

    Tools/stand-in-command-names.py FILE...
"""
import pathlib
import re
import sys

HEADER = pathlib.Path(__file__).resolve().parent.parent / "Source/KxwxClasses/KxMessageCmd.h"
VERBS = {"on", "watch", "answer", "send", "expect"}


def names():
    text = HEADER.read_text()
    return {int(code): name for name, code in re.findall(r"\b(Cmd\w+) = (-?\d+),", text)}


def convert(text, table):
    lines = []
    for line in text.split("\n"):
        match = re.match(r"^(\s*)(\S+)(\s+)(-?\d+)(?=\s|$)(.*)$", line)
        if match and match.group(2) in VERBS and int(match.group(4)) in table:
            indent, verb, blank, code, rest = match.groups()
            line = indent + verb + blank + table[int(code)] + rest
        lines.append(line)
    return "\n".join(lines)


def main():
    table = names()
    for path in sys.argv[1:]:
        file = pathlib.Path(path)
        text = file.read_text()
        converted = convert(text, table)
        if converted != text:
            file.write_text(converted)
            print("converted", path)


if __name__ == "__main__":
    main()
