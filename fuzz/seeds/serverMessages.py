#!/usr/bin/env python3
"""Writes the seeds of fuzz_server_messages: for every message of res/ProtoBuf/*.proto, an
empty body and bodies whose every field holds the type's extreme (the minimum, the maximum),
nested messages filled the same way (two entries in a repeated field, three levels deep), texts
that are not UTF-8. Each seed is the message name, a line feed, then the body as protoc encodes
it (protoc --encode). Usage: serverMessages.py OUT_FOLDER"""

import pathlib
import re
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
SCHEMAS = ROOT / "res" / "ProtoBuf"
DEPTH = 3

FIELD = re.compile(r"^\s*(optional|repeated|required)\s+(\w+)\s+(\w+)\s*=\s*\d+")
MESSAGE = re.compile(r"^message\s+(\w+)")

EXTREMES = {
    "min": {
        "int32": "-2147483648", "sint32": "-2147483648", "sfixed32": "-2147483648",
        "int64": "-9223372036854775808", "sint64": "-9223372036854775808",
        "sfixed64": "-9223372036854775808", "uint32": "0", "fixed32": "0", "uint64": "0",
        "fixed64": "0", "double": "-inf", "float": "-inf", "bool": "false",
        "string": '"\\307\\340\\324\\306"', "bytes": '"\\377"',
    },
    "max": {
        "int32": "2147483647", "sint32": "2147483647", "sfixed32": "2147483647",
        "int64": "9223372036854775807", "sint64": "9223372036854775807",
        "sfixed64": "9223372036854775807", "uint32": "4294967295", "fixed32": "4294967295",
        "uint64": "18446744073709551615", "fixed64": "18446744073709551615", "double": "nan",
        "float": "nan", "bool": "true", "string": '"\\300\\257\\355\\240\\200"',
        "bytes": '""',
    },
}


def read_schemas():
    """name -> (file, [(label, type, field)])"""
    messages = {}
    for path in sorted(SCHEMAS.glob("*.proto")):
        current = None
        for line in path.read_text(encoding="utf-8").splitlines():
            found = MESSAGE.match(line)
            if found:
                current = found.group(1)
                messages[current] = (path.name, [])
                continue
            found = FIELD.match(line)
            if found and current:
                messages[current][1].append(found.groups())
    return messages


def text(messages, name, extreme, depth):
    lines = []
    for label, kind, field in messages[name][1]:
        count = 2 if label == "repeated" else 1
        for _ in range(count):
            if kind in messages:
                if depth > 0:
                    lines.append(f"{field} {{ {text(messages, kind, extreme, depth - 1)} }}")
            else:
                lines.append(f"{field}: {EXTREMES[extreme][kind]}")
    return " ".join(lines)


def main():
    out = pathlib.Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    messages = read_schemas()
    for name, (schema, _) in sorted(messages.items()):
        (out / f"{name}-empty").write_bytes(name.encode() + b"\n")
        for extreme in EXTREMES:
            body = subprocess.run(
                ["protoc", f"--encode={name}", f"-I{SCHEMAS}", str(SCHEMAS / schema)],
                input=text(messages, name, extreme, DEPTH).encode(), capture_output=True, check=True).stdout
            (out / f"{name}-{extreme}").write_bytes(name.encode() + b"\n" + body)


if __name__ == "__main__":
    main()
