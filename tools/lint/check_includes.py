"""Fails when a folder of src/ includes one that cmake/layers.txt lists below it."""

import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
LAYERS = [line for line in (ROOT / "cmake/layers.txt").read_text().splitlines() if line and line[0] != "#"]


def layer_of(path):
    return next((index for index, layer in enumerate(LAYERS) if path.startswith(layer + "/")), None)


def faults_in(file):
    name = file.relative_to(ROOT / "src").as_posix()
    own = layer_of(name)
    if own is None:
        yield f"src/{name}: its folder is not in cmake/layers.txt"
        return
    for included in re.findall(r'^#include "(.+)"', file.read_text(), re.MULTILINE):
        other = layer_of(included)
        if other is None:
            yield f"src/{name}: {included} is not named from src/"
        elif other > own:
            yield f"src/{name}: {LAYERS[own]} must not include {included}"


faults = [fault for file in sorted(ROOT.glob("src/**/*")) if file.suffix in (".h", ".cpp") for fault in faults_in(file)]
sys.exit("\n".join(faults) or 0)
