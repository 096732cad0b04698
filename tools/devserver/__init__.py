"""Local stand-ins for the servers that the client talks to. They share no code with it.

    python3 tools/devserver [--watch-stdin]

Each service listens on a loopback port that the system chooses. Once all are up, one line of JSON on standard output
gives their addresses by name. Nothing is stored: accounts last as long as the process.

A service is a module with `start(world, options)`, which answers its address, and optionally `add_options(parser)`.
`SERVICES` in `__main__.py` lists them.
"""
