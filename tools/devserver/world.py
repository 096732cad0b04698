"""What the services know in common."""

import dataclasses
import hashlib
import secrets
import threading


@dataclasses.dataclass
class Account:
    name: str
    uin: int
    salt: bytes = dataclasses.field(default_factory=lambda: secrets.token_bytes(16))
    password_hash: bytes | None = None
    #: What the account service hands out and the login server asks for.
    sign: str = dataclasses.field(default_factory=lambda: secrets.token_hex(16))
    is_guest: bool = False
    real_name: str = ""
    #: The roles, by zone and index, that are "deleting" or "deleted".
    roles: dict[tuple[int, int], str] = dataclasses.field(default_factory=dict)

    def set_password(self, password):
        self.password_hash = self._hash(password)

    def has_password(self, password):
        return self.password_hash is not None and secrets.compare_digest(self.password_hash, self._hash(password))

    def _hash(self, password):
        return hashlib.scrypt(password.encode(), salt=self.salt, n=2**12, r=8, p=1)


@dataclasses.dataclass
class Session:
    """One game login."""

    account: Account
    private_value: int
    sid: str = dataclasses.field(default_factory=lambda: secrets.token_hex(16))
    #: The number that both sides have agreed on, once the client has sent its public value.
    agreed_key: int | None = None


@dataclasses.dataclass
class World:
    #: Guards everything else here.
    lock: threading.RLock = dataclasses.field(default_factory=threading.RLock)
    #: By service.
    addresses: dict[str, str] = dataclasses.field(default_factory=dict)
    accounts: dict[str, Account] = dataclasses.field(default_factory=dict)
    #: The latest of each account, by the account's name.
    sessions: dict[str, Session] = dataclasses.field(default_factory=dict)

    def new_account(self, name, **fields):
        self.accounts[name] = Account(name, uin=10001 + len(self.accounts), **fields)
        return self.accounts[name]

    def rename(self, account, name):
        self.accounts[name] = self.accounts.pop(account.name)
        self.sessions.pop(account.name, None)
        account.name = name
