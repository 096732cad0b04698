import argparse
import json
import pathlib
import signal
import sys

if not __package__:
    sys.dont_write_bytecode = True
    sys.path[0] = str(pathlib.Path(__file__).resolve().parent.parent)

import devserver
from devserver import account, game, login, resources
from devserver.world import World

SERVICES = {
    "account": account,
    "login": login,
    "game": game,
    "resources": resources,
}


def parse_options():
    parser = argparse.ArgumentParser(
        prog="devserver", description=devserver.__doc__, formatter_class=argparse.RawDescriptionHelpFormatter
    )
    parser.add_argument("--watch-stdin", action="store_true", help="exit when standard input is closed")
    for service in SERVICES.values():
        if hasattr(service, "add_options"):
            service.add_options(parser)
    return parser.parse_args()


def main():
    options = parse_options()
    signal.signal(signal.SIGINT, signal.SIG_DFL)

    world = World()
    with world.lock:
        for name, service in SERVICES.items():
            address = service.start(world, options)
            if address:
                world.addresses[name] = address
    print(json.dumps(world.addresses), flush=True)

    if options.watch_stdin:
        sys.stdin.buffer.read()
    else:
        signal.pause()


main()
