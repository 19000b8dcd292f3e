#!/usr/bin/env python3
"""Writes the generated seeds of the fuzz targets that read whole records, files and answers: small
ones of each shape, and large ones that nest deep or hold many members (each under 300 KB). Run from
the repository: python3 fuzz/corpus/make_seeds.py"""
import json
import os

DEPTH = 20000  # far past the reader's limit, deep enough to exhaust the stack of an unguarded walk


def deep(open_, close):
    return open_ * DEPTH + close * DEPTH


def write(target, name, data):
    if isinstance(data, str):
        data = data.encode()
    assert len(data) < 300 * 1024, name
    with open(os.path.join("fuzz/corpus", target, name), "wb") as f:
        f.write(data)


def many(count, value):
    return "{" + ",".join('"m%d":%s' % (i, value) for i in range(count)) + "}"


# SaveEveryLayer: the first byte picks the module, in the save file's order (SHELFWISE_FUZZ_KEYS=1
# lists it: 2 GameIAP, 3 UserData, 14 ItemManager, ...).
write("SaveEveryLayer", "user-data", b"\x03" + json.dumps({"stage": 42, "coin": 900}).encode())
write("SaveEveryLayer", "skins", b"\x0e" + json.dumps({"selectedSkins": {"Apple": "Gold"}}).encode())
write("SaveEveryLayer", "purchases",
      b"\x02" + json.dumps({"iapPurchased": ["removeads"], "grantedTransactions": ["T1", "T2"]}).encode())
write("SaveEveryLayer", "deep-array", b"\x05" + deep("[", "]").encode())
write("SaveEveryLayer", "many-skins", b"\x0e" + ('{"selectedSkins":%s}' % many(3000, '"s"')).encode())

# StoreFiles: the ledger (and the same text as the catalogue).
entry = {"transactionId": "T1", "productId": "coinpack1", "storeProductId": "shelfwise.coinpack1",
         "kind": "Consumable", "state": "pending"}
write("StoreFiles", "ledger", json.dumps({"nextTransaction": 2, "compactedTransactions": 3,
                                          "transactions": [entry, dict(entry, transactionId="T0",
                                                                       state="completed")]}))
write("StoreFiles", "ledger-deep-file", '{"transactions":' + deep("[", "]") + "}")
write("StoreFiles", "ledger-many", json.dumps({"transactions": [dict(entry, transactionId="T%d" % i)
                                                                for i in range(300)]}))
write("StoreFiles", "catalogue-deep", '{"products":[{"storeIds":' + deep("[", "]") + "}]}")

# MetaTables: each table's own form; deep rows and wide rows.
write("MetaTables", "rows-deep", "[" + '{"id":' + deep("[", "]") + "}]")
write("MetaTables", "row-many-members", "[" + many(3000, "1") + "]")
write("MetaTables", "shop-deep-list", '{"generalBundles":' + deep("[", "]") + "}")

# BackendAnswers: call byte (0 login, 1 link, 2 upload, 3 download, 4 token), status byte (0: 200).
write("BackendAnswers", "login", b"\x00\x00" + json.dumps(
    {"playFabId": "P1", "sessionTicket": "t", "newlyCreated": True, "credential": "c"}).encode())
write("BackendAnswers", "download", b"\x03\x00" + json.dumps(
    {"data": {"UserData": {"value": "{}"}}, "dataVersion": 4}).encode())
write("BackendAnswers", "upload", b"\x02\x00" + json.dumps({"dataVersion": 5}).encode())
write("BackendAnswers", "token", b"\x04\x00" + json.dumps({"token": "abc"}).encode())
write("BackendAnswers", "refused", b"\x01\x04" + json.dumps(
    {"error": "LinkedAccountAlreadyClaimed", "errorMessage": "taken"}).encode())
write("BackendAnswers", "download-deep", b"\x03\x00" + ('{"data":' + deep("[", "]") + "}").encode())

# BackendServer: route byte (token, login, link, update, get, logout, ip, geo), session byte.
write("BackendServer", "token", b"\x00\x00" + json.dumps({"provider": "google", "account": "ann"}).encode())
write("BackendServer", "login", b"\x01\x00" + json.dumps(
    {"titleId": "T1TLE", "provider": "google", "token": "x", "createAccount": True}).encode())
write("BackendServer", "link", b"\x02\x01" + json.dumps(
    {"provider": "facebook", "token": "x", "forceLink": False}).encode())
write("BackendServer", "update", b"\x03\x01" + json.dumps({"data": {"UserData": "{\"stage\":3}"}}).encode())
write("BackendServer", "get", b"\x04\x01" + json.dumps({"playFabId": "P1"}).encode())
write("BackendServer", "update-deep", b"\x03\x01" + ('{"data":' + deep("[", "]") + "}").encode())
write("BackendServer", "update-many", b"\x03\x01" + ('{"data":%s}' % many(2000, '"v"')).encode())
write("BackendServer", "ip", b"\x06\x00")
