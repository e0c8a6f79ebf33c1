#!/usr/bin/env python3
"""Checks that the template generators and the shipped templates agree: runs every make_*.py beside
this file with its output sent to a temporary folder, then compares each file it would write with
the shipped one, byte for byte. Prints one line per file that differs or is missing and exits 1;
exits 0 when every generated file is what ships.

    python3 tools/templates/check_templates.py [--templates DIR]

DIR is the folder to compare with (content/templates by default). The generators still read the
shipped templates they update in part (make_explosives.py's crate, barrel and ore).
"""
import argparse
import glob
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True
from template_files import SHIPPED  # noqa: E402


def generate(out):
    """Runs each generator into `out`; returns the failures, one line each."""
    problems = []
    env = dict(os.environ, TY_TEMPLATES_OUT=out)
    for script in sorted(glob.glob(os.path.join(HERE, "make_*.py"))):
        run = subprocess.run([sys.executable, "-B", script], env=env, capture_output=True, text=True)
        if run.returncode != 0:
            problems.append("%s: failed (exit %d): %s" % (os.path.basename(script), run.returncode,
                                                         run.stderr.strip().splitlines()[-1:]))
    return problems


def first_difference(a, b):
    for number, (x, y) in enumerate(zip(a.splitlines(), b.splitlines()), 1):
        if x != y:
            return "line %d: generated %r, shipped %r" % (number, x.strip(), y.strip())
    return "generated %d lines, shipped %d" % (len(a.splitlines()), len(b.splitlines()))


def compare(out, templates):
    problems = []
    for path in sorted(glob.glob(os.path.join(out, "**", "*.json"), recursive=True)):
        rel = os.path.relpath(path, out)
        shipped = os.path.join(templates, rel)
        with open(path, encoding="utf-8") as f:
            made = f.read()
        if not os.path.exists(shipped):
            problems.append("%s: generated but not shipped" % rel)
            continue
        with open(shipped, encoding="utf-8") as f:
            have = f.read()
        if made != have:
            problems.append("%s: differs from its generator, %s" % (rel, first_difference(made, have)))
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--templates", default=SHIPPED, help="the templates to compare with")
    args = parser.parse_args()
    with tempfile.TemporaryDirectory(prefix="ty-templates-") as out:
        problems = generate(out)
        written = len(glob.glob(os.path.join(out, "**", "*.json"), recursive=True))
        problems += compare(out, args.templates)
    for line in problems:
        print(line)
    if problems:
        return 1
    if written == 0:
        print("no template was generated")
        return 1
    print("%d generated templates match the shipped ones" % written)
    return 0


if __name__ == "__main__":
    sys.exit(main())
