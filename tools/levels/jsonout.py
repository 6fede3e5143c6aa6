"""Writes data files as a JSON array with one object per line, keys in the order given.

Integers are written as JSON integers and floats always with a decimal point, so the game's
int-versus-decimal distinction holds in the text.
"""

import json
import os


def _value(v):
    if isinstance(v, bool):
        return "true" if v else "false"
    if isinstance(v, int):
        return str(v)
    if isinstance(v, float):
        text = repr(round(v, 4))
        return text if ("." in text or "e" in text) else text + ".0"
    if isinstance(v, str):
        return json.dumps(v, ensure_ascii=False)
    raise TypeError("cannot write %r" % (v,))


def dumps(records):
    lines = ["  {" + ", ".join("%s: %s" % (json.dumps(k), _value(v)) for k, v in r.items()) + "}"
             for r in records]
    return "[\n" + ",\n".join(lines) + "\n]\n"


def write_records(root, name, records):
    path = os.path.join(root, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    text = dumps(records)
    try:
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return
    except FileNotFoundError:
        pass
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)
