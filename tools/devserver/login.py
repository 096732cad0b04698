"""The game's login server.

"cslogin" opens a session and answers the server's half of the key agreement, as hexadecimal numbers; "cspublicy" takes
the client's half; "csdispatch" says where the game server is, if one runs.
"""

import secrets

from devserver.serving import require, serve_routes
from devserver.world import Session

MODULUS = 2**128 - 159
GENERATOR = 5
ZONES = [{"part_id": 1, "name": "Local"}]


class LoginService:
    def __init__(self, world):
        self.world = world

    def routes(self):
        return {
            "cslogin": self.login,
            "cspublicy": self.agree_on_key,
            "csdispatch": self.dispatch,
            "csdelrole": lambda query: self.change_role(query, "active", "deleting"),
            "cscanceldelrole": lambda query: self.change_role(query, "deleting", "active"),
            "csdelconfirm": lambda query: self.change_role(query, "deleting", "deleted"),
        }

    def login(self, query):
        account = self.signed(query)
        session = self.world.sessions[account.name] = Session(account, private_value=2 + secrets.randbelow(MODULUS - 3))
        return {
            "account": account.name,
            "uin": account.uin,
            "sid": session.sid,
            "zones": ZONES,
            "public_x": f"{pow(GENERATOR, session.private_value, MODULUS):032x}",
            "p": f"{MODULUS:032x}",
            "g": f"{GENERATOR:032x}",
        }

    def agree_on_key(self, query):
        self.signed(query)
        session = self.session(query)
        public_value = int(query["public_y"], 16)
        require(1 < public_value < MODULUS - 1, "The public value is out of range")
        session.agreed_key = pow(public_value, session.private_value, MODULUS)

    def dispatch(self, query):
        account, role = self.role(query)
        require(account.roles.get(role) != "deleting", "The role is being deleted")
        # Entering the place of a deleted role makes a new one.
        account.roles.pop(role, None)
        host, _, port = (self.world.addresses.get("game") or ":0").rpartition(":")
        return {"ip": host, "port": int(port), "uin": account.uin, "part_id": role[0], "role_index": role[1]}

    def change_role(self, query, before, after):
        account, role = self.role(query)
        require(account.roles.get(role, "active") == before, f"The role is not {before}")
        account.roles[role] = after
        return {"state": after}

    def signed(self, query):
        account = self.world.accounts.get(query["account"])
        require(account and account.sign == query["sign"], "The sign is wrong")
        return account

    def session(self, query):
        session = self.world.sessions.get(query["account"])
        require(session and session.sid == query["sid"], "The session is not known")
        return session

    def role(self, query):
        account = self.session(query).account
        zone = int(query["part_id"])
        require(any(each["part_id"] == zone for each in ZONES), "There is no such zone")
        return account, (zone, int(query["role_index"]))


def start(world, _options):
    return serve_routes(world, LoginService(world).routes())
