"""Where the template generators read and write.

They read the shipped templates (content/templates) and write there, or, when the environment names
a folder in TY_TEMPLATES_OUT, write into that folder instead: check_templates.py uses it to compare
what the generators would write with what ships, without touching the shipped files.
"""
import json
import os

SHIPPED = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                        "content", "templates"))


def out_root():
    return os.environ.get("TY_TEMPLATES_OUT") or SHIPPED


def write(rel, node):
    path = os.path.join(out_root(), rel + ".json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(node, f, ensure_ascii=False, indent=2)
        f.write("\n")


def read(rel):
    with open(os.path.join(SHIPPED, rel + ".json"), encoding="utf-8") as f:
        return json.load(f)
