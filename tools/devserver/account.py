"""The account service.

An account's name is its phone number, where it has one. A login answers "account" and the "sign" that the login server
asks for. There is no phone to send a code to, so a request for one answers it as "verifycode".
"""

import hashlib
import secrets

from devserver.serving import require, serve_routes

RESET_WITH_CODE = "1"


class AccountService:
    def __init__(self, world):
        self.world = world
        self.codes = {}

    def routes(self):
        return {
            "login": self.login,
            "login_via_code": self.login_via_code,
            "register": self.register,
            "bind": self.bind,
            "bind_real_id": self.bind_real_id,
            "password": self.change_password,
            "bind_new_mobile": self.bind_new_mobile,
            "check_unbind_code": lambda query: self.check_code(query["account"], query["code"]),
            "sendcode": lambda query: self.send_code(query["account"]),
            "unbind_sendcode": lambda query: self.send_code(query["account"]),
            "login_sendcode": lambda query: self.send_code(query["mobile"]),
            "chpass_sendcode": lambda query: self.send_code(query["mobile"]),
        }

    def login(self, query):
        if query["account_name"]:
            return self.admit(self.with_password(query["account_name"], query["password"]))
        require(query["device"], "A guest needs a device id")
        name = "guest_" + hashlib.sha256(query["device"].encode()).hexdigest()[:12]
        return self.admit(self.world.accounts.get(name) or self.world.new_account(name, is_guest=True))

    def login_via_code(self, query):
        name = query["mobile"]
        self.use_code(name, query["code"])
        return self.admit(self.world.accounts.get(name) or self.world.new_account(name))

    def register(self, query):
        name = self.free_name(query["account_key"])
        require(query["password"], "The password is empty")
        self.use_code(name, query["verifycode"])
        account = self.world.new_account(name)
        account.set_password(query["password"])
        return self.admit(account)

    def bind(self, query):
        """Gives a guest a name and a password."""
        guest = self.known(query["baccount"])
        require(guest.is_guest, "The account is bound already")
        name = self.free_name(query["account"])
        self.use_code(name, query["verifycode"])
        self.world.rename(guest, name)
        guest.is_guest = False
        guest.set_password(query["pass"])
        return self.admit(guest)

    def bind_real_id(self, query):
        require(query["name"] and query["id"], "A name and an id number are needed")
        self.with_password(query["account"], query["pwd"]).real_name = query["name"]

    def change_password(self, query):
        require(query["newpass"], "The password is empty")
        if query["pwdtype"] == RESET_WITH_CODE:
            self.use_code(query["account"], query["pass"])
        else:
            self.with_password(query["account"], query["pass"])
        self.known(query["account"]).set_password(query["newpass"])

    def bind_new_mobile(self, query):
        account = self.known(query["old_mobile"])
        name = self.free_name(query["new_mobile"])
        self.check_code(name, query["new_code"])
        self.use_code(account.name, query["old_code"])
        del self.codes[name]
        self.world.rename(account, name)
        return self.admit(account)

    def send_code(self, name):
        require(name, "The account is not named")
        self.codes[name] = f"{secrets.randbelow(10**6):06}"
        return {"verifycode": self.codes[name]}

    def check_code(self, name, code):
        require(self.codes.get(name) == code, "The code is wrong")

    def use_code(self, name, code):
        self.check_code(name, code)
        del self.codes[name]

    def known(self, name):
        require(name in self.world.accounts, "There is no such account")
        return self.world.accounts[name]

    def with_password(self, name, password):
        account = self.known(name)
        require(account.has_password(password), "The password is wrong")
        return account

    def free_name(self, name):
        require(name not in self.world.accounts, "The name is taken")
        return name

    @staticmethod
    def admit(account):
        return {"account": account.name, "sign": account.sign}


def start(world, _options):
    return serve_routes(world, AccountService(world).routes())
