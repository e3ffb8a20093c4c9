#!/usr/bin/env python3
"""A stand-in for the maker's cloud service, on loopback only.

Serves the REST interface under /api/v2/ and the file downloads over HTTPS, with a certificate of its
own test authority made by the openssl command; keeps everything in memory. A second HTTPS port
("stranger") counts every request that reaches it: a client must never send its tokens there. A
plain-HTTP control port lets a test read the recorded requests, seed data and script faults.

    vk-sim-cloud.py --cert-dir /tmp/cloud-certs
    prints: READY api=PORT stranger=PORT control=PORT ca=/tmp/cloud-certs/ca.pem

Point the client at https://127.0.0.1:PORT/api/v2 with the printed CA as its trusted authority.
"""

import argparse
import base64
import json
import os
import secrets
import signal
import ssl
import subprocess
import sys
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

API = "/api/v2/"
ROOT_FOLDER = 1
NO_USER_ENDPOINTS = {"loginScenery", "morvath/loginUser", "refreshToken", "logOut"}


# --- certificates -------------------------------------------------------------------------------

def run_openssl(args, cwd):
    subprocess.run(["openssl"] + args, cwd=cwd, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def make_certificates(folder):
    """Test authority, a server certificate it signs (127.0.0.1 and localhost), one it signs for
    another name, and a self-signed one no client trusts."""
    os.makedirs(folder, exist_ok=True)
    if os.path.exists(os.path.join(folder, "rogue.pem")):
        return
    ec = ["-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes"]
    run_openssl(["req", "-x509"] + ec + ["-keyout", "ca.key", "-out", "ca.pem", "-days", "3",
                 "-subj", "/CN=Varkel Net Test Authority",
                 "-addext", "basicConstraints=critical,CA:TRUE",
                 "-addext", "keyUsage=critical,keyCertSign,cRLSign"], folder)
    for name, san in (("server", "IP:127.0.0.1,DNS:localhost"), ("wrongname", "DNS:cloud.invalid")):
        with open(os.path.join(folder, name + ".ext"), "w") as ext:
            ext.write("subjectAltName=%s\nbasicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n" % san)
        run_openssl(["req"] + ec + ["-keyout", name + ".key", "-out", name + ".csr", "-subj", "/CN=" + name], folder)
        run_openssl(["x509", "-req", "-in", name + ".csr", "-CA", "ca.pem", "-CAkey", "ca.key",
                     "-CAcreateserial", "-out", name + ".pem", "-days", "3", "-extfile", name + ".ext"], folder)
    run_openssl(["req", "-x509"] + ec + ["-keyout", "rogue.key", "-out", "rogue.pem", "-days", "3",
                 "-subj", "/CN=localhost", "-addext", "subjectAltName=IP:127.0.0.1,DNS:localhost"], folder)


def server_context(folder, name):
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(os.path.join(folder, name + ".pem"), os.path.join(folder, name + ".key"))
    return context


# --- state ----------------------------------------------------------------------------------------

class Cloud:
    def __init__(self, args):
        self.lock = threading.Lock()
        self.scenery = (args.scenery_name, args.scenery_password)
        self.users = dict(user.split(":", 1) for user in args.user)
        self.scenery_id = 7
        self.customer_tokens = set()
        self.user_tokens = {}          # token -> user name
        self.refresh_tokens = {}       # refresh token -> user name
        self.requests = []
        self.faults = []
        self.stranger_requests = []
        self.next_id = 100
        self.rights = {"UR_TELEMETRY": True}
        self.values = []
        self.telemetry = []
        self.last_telemetry = {}
        self.devices = {}              # uid -> record
        self.device_status = {}
        self.owners = {}               # uid -> user name
        self.share_requests = set()
        self.areas = {}                # name -> record
        self.sites = {}                # name -> record
        self.folders = {ROOT_FOLDER: {"name": "", "parent": 0}}
        self.files = {}                # id -> {"name", "folder", "bytes", "datetime"}
        self.common = {}               # tag -> list of (version, name, bytes), oldest first
        self.storage_total = 10 * 1024 * 1024

    def new_id(self):
        self.next_id += 1
        return self.next_id

    def take_fault(self, path):
        with self.lock:
            for fault in self.faults:
                if fault.get("path", "*") in ("*", path) and fault.get("times", 1) != 0:
                    fault["times"] = fault.get("times", 1) - 1
                    return dict(fault)
        return None


def ok(data=None, with_data=True):
    reply = {"ret": "OK", "msg": ""}
    if with_data:
        reply["data"] = data
    return reply


def ko(message):
    return {"ret": "KO", "msg": message}


class Refused(Exception):
    pass


# --- the REST interface ---------------------------------------------------------------------------

class Api:
    def __init__(self, cloud):
        self.cloud = cloud

    def handle(self, endpoint, headers, body, raw):
        handler = getattr(self, "ep_" + endpoint.replace("/", "_"), None)
        if handler is None:
            return 404, None
        user = None
        if endpoint != "loginScenery":
            if headers.get("customerToken") not in self.cloud.customer_tokens:
                return 200, ko("customer unauthenticated")
            if headers.get("userToken") is None:
                return 200, ko("user token missing")
            user = self.cloud.user_tokens.get(headers.get("userToken"))
            needs_user = endpoint.startswith("fs/") or endpoint == "getUserRight" or (
                endpoint.startswith("morvath/") and endpoint not in NO_USER_ENDPOINTS)
            if needs_user and user is None:
                return 200, ko("user unauthenticated")
        try:
            request = raw if endpoint == "fs/uploadFile" else json.loads(body.decode("utf-8"))
            with self.cloud.lock:
                return 200, handler(request, user, headers)
        except Refused as refusal:
            return 200, ko(str(refusal))
        except (ValueError, KeyError, TypeError, AttributeError) as error:
            return 200, ko("bad request: %s" % error)

    # session
    def ep_loginScenery(self, req, user, headers):
        if (req["scenery"], req["password"]) != self.cloud.scenery:
            raise Refused("scenery refused")
        token = secrets.token_hex(16)
        self.cloud.customer_tokens.add(token)
        return ok({"token": token, "id": self.cloud.scenery_id})

    def ep_morvath_loginUser(self, req, user, headers):
        name = req["username"]
        if self.cloud.users.get(name) != req["password"]:
            raise Refused("wrong user name or password")
        return ok(self.open_user_session(name, with_refresh=True))

    def open_user_session(self, name, with_refresh):
        token = secrets.token_hex(16)
        self.cloud.user_tokens[token] = name
        data = {"token": token, "pubkey": "PUBKEY-" + name}
        if with_refresh:
            refresh = secrets.token_hex(16)
            self.cloud.refresh_tokens[refresh] = name
            data.update({"refresh_token": refresh, "refresh_token_start": "2026-01-01 00:00:00",
                         "refresh_token_end": "2026-12-31 00:00:00"})
        return data

    def ep_refreshToken(self, req, user, headers):
        name = self.cloud.refresh_tokens.get(req["refresh_token"])
        if name is None or req["scen_id"] != self.cloud.scenery_id:
            raise Refused("refresh token refused")
        return ok(self.open_user_session(name, with_refresh=False))

    def ep_logOut(self, req, user, headers):
        self.cloud.customer_tokens.discard(headers.get("customerToken"))
        self.cloud.user_tokens.pop(headers.get("userToken"), None)
        return ok(with_data=False)

    def ep_getUserRight(self, req, user, headers):
        return ok(bool(self.cloud.rights.get(req["right"], False)))

    # values and telemetry
    def ep_morvath_sendValue(self, req, user, headers):
        self.cloud.values.extend(req["values"])
        return ok(with_data=False)

    def ep_morvath_sendTelemetryValues(self, req, user, headers):
        for sample in req["values"]:
            self.cloud.telemetry.append(sample)
            self.cloud.last_telemetry[sample["devUID"]] = sample["timeElapsed"]
        return ok(with_data=False)

    def ep_morvath_getLastDeviceTelemetryEvent(self, req, user, headers):
        return ok([{"uID": uid, "timeElapsed": self.cloud.last_telemetry[uid]}
                   for uid in req["uid"] if uid in self.cloud.last_telemetry])

    # devices
    def ep_morvath_initDevices(self, req, user, headers):
        for item in req["values"]:
            uid = item["protocol_data"]["unique_identifier"]
            self.cloud.devices[uid] = dict(item, site=item["id_system"])
        return ok(with_data=False)

    def ep_morvath_editDevices(self, req, user, headers):
        for item in req["values"]:
            device = self.cloud.devices.get(item["uid"])
            if device is None:
                raise Refused("unknown device " + item["uid"])
            device.update({k: v for k, v in item.items() if k != "uid"})
            if "id_system" in item:
                device["site"] = item["id_system"]
        return ok(with_data=False)

    def ep_devicesStatusChanged(self, req, user, headers):
        for item in req["values"]:
            self.cloud.device_status[item["devUID"]] = item["status"]
        return ok(with_data=False)

    def ep_getDeviceBy(self, req, user, headers):
        found = []
        for uid in req["uid"]:
            device = self.cloud.devices.get(uid)
            if device is None:
                continue
            record = {"unique_identifier": uid, "description": device.get("description", "")}
            for key in ("brand_id", "brand_description", "product_id", "product_description", "fw_ver"):
                if key in device.get("custom_data", {}):
                    record[key] = device["custom_data"][key]
            found.append(record)
        return ok(found)

    def ep_keepAlive(self, req, user, headers):
        return ok({uid: uid in self.cloud.devices for uid in req["devices"]})

    # areas and sites
    def lookup(self, table, req):
        record = table.get(req["name"])
        return ok(dict(record) if record else None)

    def create(self, table, req, extra_key=None):
        ids = []
        for item in req["values"]:
            record = dict(item, id=self.cloud.new_id())
            table[item["name"]] = record
            ids.append(record["id"])
        return ok(ids)

    def edit(self, table, req):
        for item in req["values"]:
            target = next((r for r in table.values() if r["id"] == item.get("id")), None) or table.get(item.get("name"))
            if target is None:
                raise Refused("unknown record")
            target.update(item)
        return ok(with_data=False)

    def ep_getContextBy(self, req, user, headers):
        return self.lookup(self.cloud.areas, req)

    def ep_initContexts(self, req, user, headers):
        return self.create(self.cloud.areas, req)

    def ep_eidtContexts(self, req, user, headers):
        return self.edit(self.cloud.areas, req)

    def ep_getSiteBy(self, req, user, headers):
        found = self.lookup(self.cloud.sites, req)
        if found["data"] and "custom_data" in found["data"]:
            found["data"]["core_info"] = found["data"].pop("custom_data").get("core_info", "")
        return found

    def ep_initSites(self, req, user, headers):
        return self.create(self.cloud.sites, req)

    def ep_editSites(self, req, user, headers):
        return self.edit(self.cloud.sites, req)

    # registration and sharing
    def ep_morvath_getDeviceOwnershipBy(self, req, user, headers):
        data = []
        for uid in req["devices"]:
            owner = self.cloud.owners.get(uid)
            data.append({"uid": uid,
                         "DEV_REGSTS_REGISTERED_BY_OTHER": owner is not None and owner != user,
                         "DEV_REGSTS_REGISTERED_BY_ME": owner == user,
                         "DEV_REGSTS_UNREGISTERED": owner is None,
                         "DEV_REGSTS_SHARED_BY_ME": False,
                         "DEV_REGSTS_SHARED_TO_ME": False,
                         "DEV_REGSTS_SHARE_PENDING": (uid, user) in self.cloud.share_requests})
        return ok(data)

    def ep_morvath_setDeviceOwnershipBy(self, req, user, headers):
        data = []
        for uid in req["devices"]:
            free = self.cloud.owners.get(uid) in (None, user)
            if free:
                self.cloud.owners[uid] = user
            data.append({uid: free})
        return ok(data)

    def ep_morvath_delDeviceOwnershipBy(self, req, user, headers):
        data = []
        for uid in req["devices"]:
            mine = self.cloud.owners.get(uid) == user
            if mine:
                del self.cloud.owners[uid]
            data.append({uid: mine})
        return ok(data)

    def ep_morvath_requestShareDevice(self, req, user, headers):
        for uid in req["devices"]:
            self.cloud.share_requests.add((uid, user))
        return ok([{uid: True} for uid in req["devices"]])

    # file store
    def entry(self, item_id, folder):
        if folder:
            record = self.cloud.folders[item_id]
            return {"name": record["name"], "id": item_id, "size": 0, "type": "folder", "rights": "rw",
                    "datetime": 1700000000}
        record = self.cloud.files[item_id]
        return {"name": record["name"], "id": item_id, "size": len(record["bytes"]), "type": "file", "rights": "rw",
                "datetime": record["datetime"]}

    def ep_fs_ls(self, req, user, headers):
        folder = req["id_folder"]
        if folder not in self.cloud.folders:
            raise Refused("no such folder")
        entries = [self.entry(i, True) for i, f in sorted(self.cloud.folders.items()) if f["parent"] == folder]
        entries += [self.entry(i, False) for i, f in sorted(self.cloud.files.items()) if f["folder"] == folder]
        return ok(entries)

    def ep_fs_createFolder(self, req, user, headers):
        if req["id_parent_folder"] not in self.cloud.folders:
            raise Refused("no such folder")
        new_id = self.cloud.new_id()
        self.cloud.folders[new_id] = {"name": req["name"], "parent": req["id_parent_folder"]}
        return ok(new_id)

    def ep_fs_deleteFolder(self, req, user, headers):
        if req["id"] == ROOT_FOLDER or self.cloud.folders.pop(req["id"], None) is None:
            raise Refused("no such folder")
        return ok(with_data=False)

    def ep_fs_deleteFile(self, req, user, headers):
        if self.cloud.files.pop(req["id"], None) is None:
            raise Refused("no such file")
        return ok(with_data=False)

    def ep_fs_moveFolder(self, req, user, headers):
        folder = self.cloud.folders.get(req["id"])
        if folder is None:
            raise Refused("no such folder")
        folder["name"] = req.get("name", folder["name"])
        folder["parent"] = req.get("id_parent_folder", folder["parent"])
        return ok(with_data=False)

    def ep_fs_moveFile(self, req, user, headers):
        record = self.cloud.files.get(req["id"])
        if record is None:
            raise Refused("no such file")
        name = req.get("name", record["name"])
        folder = req.get("id_containing_folder", record["folder"])
        clash = self.file_named(folder, name)
        if clash not in (None, req["id"]):
            if not req["overwrite"]:
                raise Refused("file exists")
            del self.cloud.files[clash]
        record.update(name=name, folder=folder)
        return ok(with_data=False)

    def file_named(self, folder, name):
        return next((i for i, f in self.cloud.files.items() if f["folder"] == folder and f["name"] == name), None)

    def ep_fs_uploadFile(self, raw, user, headers):
        parts = parse_multipart(headers.get("Content-Type", ""), raw)
        if parts is None or "json" not in parts or "file-data" not in parts:
            raise Refused("bad multipart body")
        meta = json.loads(parts["json"][1].decode("utf-8"))
        if meta["file_name"] != parts["file-data"][0]:
            raise Refused("file names differ")
        folder = meta["id_folder"]
        if folder not in self.cloud.folders:
            raise Refused("no such folder")
        existing = self.file_named(folder, meta["file_name"])
        if existing is not None:
            if not meta["overwrite"]:
                raise Refused("file exists")
            del self.cloud.files[existing]
        new_id = self.cloud.new_id()
        self.cloud.files[new_id] = {"name": meta["file_name"], "folder": folder, "bytes": parts["file-data"][1],
                                    "datetime": int(time.time())}
        return ok({"id_file": new_id})

    def ep_fs_downloadFile(self, req, user, headers):
        if "tag" in req:
            versions = self.cloud.common.get(req["tag"])
            if not versions:
                raise Refused("no such tag")
            wanted = [v for v in versions if "version" not in req or v[0] == req["version"]]
            if not wanted:
                raise Refused("no such version")
            return ok({"urlpath": "/common/%s/%d" % (req["tag"], versions.index(wanted[-1])),
                       "filename": wanted[-1][1]})
        if req["id"] not in self.cloud.files:
            raise Refused("no such file")
        return ok({"urlpath": "/files/%d" % req["id"], "filename": self.cloud.files[req["id"]]["name"]})

    def ep_fs_userStorageInfo(self, req, user, headers):
        used = sum(len(f["bytes"]) for f in self.cloud.files.values())
        return ok({"tot": self.cloud.storage_total, "used": used, "storage": used, "telemetry": 0, "monitoring": 0})

    def ep_fs_getFilePath(self, req, user, headers):
        record = self.cloud.files.get(req["id"])
        if record is None:
            raise Refused("no such file")
        names, folder = [record["name"]], record["folder"]
        while folder not in (0, ROOT_FOLDER):
            names.insert(0, self.cloud.folders[folder]["name"])
            folder = self.cloud.folders[folder]["parent"]
        return ok({"full_path": "/" + "/".join(names)})

    def ep_fs_getCommonFileAvailableVersions(self, req, user, headers):
        return ok([v[0] for v in self.cloud.common.get(req["tag"], [])])

    def download(self, path, headers):
        """The bytes behind an urlpath, or None."""
        if headers.get("customerToken") not in self.cloud.customer_tokens or \
                self.cloud.user_tokens.get(headers.get("userToken")) is None:
            return None
        parts = path.strip("/").split("/")
        with self.cloud.lock:
            if len(parts) == 2 and parts[0] == "files" and parts[1].isdigit():
                record = self.cloud.files.get(int(parts[1]))
                return record["bytes"] if record else None
            if len(parts) == 3 and parts[0] == "common" and parts[2].isdigit():
                versions = self.cloud.common.get(parts[1], [])
                index = int(parts[2])
                return versions[index][2] if index < len(versions) else None
        return None


def parse_multipart(content_type, body):
    """{name: (filename, bytes)} of a multipart/form-data body, or None when it is malformed."""
    marker = "boundary="
    if not content_type.startswith("multipart/form-data;") or marker not in content_type:
        return None
    boundary = b"--" + content_type.split(marker, 1)[1].strip().encode()
    if not body.startswith(boundary + b"\r\n") or not body.endswith(b"\r\n" + boundary + b"--\r\n"):
        return None
    inner = body[len(boundary) + 2:-(len(boundary) + 6)]
    parts = {}
    for chunk in inner.split(b"\r\n" + boundary + b"\r\n"):
        head, separator, content = chunk.partition(b"\r\n\r\n")
        if not separator:
            return None
        disposition = {}
        for line in head.decode("utf-8").split("\r\n"):
            if line.lower().startswith("content-disposition:"):
                for item in line.split(";")[1:]:
                    key, _, value = item.strip().partition("=")
                    disposition[key] = value.strip('"')
        parts[disposition.get("name")] = (disposition.get("filename"), content)
    return parts


# --- servers --------------------------------------------------------------------------------------

class TlsServer(ThreadingHTTPServer):
    daemon_threads = True
    allow_reuse_address = True

    def __init__(self, address, handler, context_source):
        self.context_source = context_source
        super().__init__(address, handler)

    def get_request(self):
        sock, address = self.socket.accept()
        tls = self.context_source().wrap_socket(sock, server_side=True, do_handshake_on_connect=False)
        return tls, address

    def handle_error(self, request, client_address):
        pass  # failed handshakes and dropped connections are part of the tests


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    cloud = None
    api = None

    def log_message(self, *args):
        pass

    def setup(self):
        self.request.do_handshake()
        super().setup()

    def read_body(self):
        length = int(self.headers.get("Content-Length", "0") or "0")
        return self.rfile.read(length) if length else b""

    def record(self, table, body):
        entry = {"method": self.command, "path": self.path,
                 "headers": [[k, v] for k, v in self.headers.items()],
                 "body_b64": base64.b64encode(body).decode()}
        with self.cloud.lock:
            table.append(entry)

    def send(self, status, payload, content_type="application/json"):
        data = payload if isinstance(payload, bytes) else json.dumps(payload).encode()
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(data)))
        self.send_header("Connection", "close")
        self.end_headers()
        self.wfile.write(data)
        self.close_connection = True

    def apply_fault(self, endpoint):
        """True when the fault answered the request itself."""
        fault = self.cloud.take_fault(endpoint)
        if fault is None:
            return False
        kind = fault["kind"]
        if kind == "delay":
            time.sleep(fault.get("ms", 1000) / 1000.0)
            return False
        if kind == "close":
            self.close_connection = True
            return True
        if kind == "truncate":
            # Announces more body than it sends, then drops the connection.
            data = fault.get("body", "").encode()
            self.send_response(200)
            self.send_header("Content-Type", fault.get("content_type", "application/octet-stream"))
            self.send_header("Content-Length", str(fault.get("length", len(data) + 1000)))
            self.end_headers()
            self.wfile.write(data)
            self.wfile.flush()
            self.close_connection = True
            return True
        if kind == "raw":
            self.send(fault.get("status", 200), fault.get("body", "").encode(),
                      fault.get("content_type", "application/json"))
            return True
        return False


class ApiHandler(Handler):
    def do_POST(self):
        body = self.read_body()
        self.record(self.cloud.requests, body)
        endpoint = self.path[len(API):] if self.path.startswith(API) else None
        if endpoint is None:
            return self.send(404, b"not found", "text/plain")
        if self.apply_fault(endpoint):
            return
        status, reply = self.api.handle(endpoint, self.headers, body, body)
        if reply is None:
            return self.send(status, b"no such endpoint", "text/plain")
        self.send(status, reply)

    def do_GET(self):
        self.record(self.cloud.requests, b"")
        if self.apply_fault("GET " + self.path.split("?")[0]):
            return
        data = self.api.download(self.path.split("?")[0], self.headers)
        if data is None:
            return self.send(404, b"not found", "text/plain")
        self.send(200, data, "application/octet-stream")


class StrangerHandler(Handler):
    def do_any(self):
        self.record(self.cloud.stranger_requests, self.read_body())
        self.send(200, b"stranger", "application/octet-stream")

    do_GET = do_POST = do_any


class ControlHandler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    cloud = None
    swap_certificate = None

    def log_message(self, *args):
        pass

    def reply(self, payload):
        data = json.dumps(payload).encode()
        self.send_response(200)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(data)))
        self.send_header("Connection", "close")
        self.end_headers()
        self.wfile.write(data)
        self.close_connection = True

    def do_GET(self):
        cloud = self.cloud
        with cloud.lock:
            if self.path == "/requests":
                return self.reply({"requests": list(cloud.requests)})
            if self.path == "/stranger":
                return self.reply({"count": len(cloud.stranger_requests), "requests": list(cloud.stranger_requests)})
            if self.path == "/state":
                return self.reply({"devices": cloud.devices, "status": cloud.device_status, "values": cloud.values,
                                   "telemetry": cloud.telemetry, "areas": cloud.areas, "sites": cloud.sites,
                                   "owners": cloud.owners, "user_sessions": len(cloud.user_tokens),
                                   "customer_sessions": len(cloud.customer_tokens),
                                   "files": {str(i): {"name": f["name"], "folder": f["folder"],
                                                      "content_b64": base64.b64encode(f["bytes"]).decode()}
                                             for i, f in cloud.files.items()}})
        self.send_error(404)

    def do_POST(self):
        length = int(self.headers.get("Content-Length", "0") or "0")
        request = json.loads(self.rfile.read(length) or b"{}")
        cloud = self.cloud
        if self.path == "/certificate":
            self.swap_certificate(request["kind"])
            return self.reply({})
        with cloud.lock:
            if self.path == "/clear":
                cloud.requests.clear()
                cloud.stranger_requests.clear()
                cloud.faults.clear()
                return self.reply({})
            if self.path == "/fault":
                cloud.faults.append(request)
                return self.reply({})
            if self.path == "/rights":
                cloud.rights.update(request)
                return self.reply({})
            if self.path == "/file":
                new_id = cloud.new_id()
                cloud.files[new_id] = {"name": request["name"], "folder": request.get("folder", ROOT_FOLDER),
                                       "bytes": base64.b64decode(request["content_b64"]), "datetime": 1700000000}
                return self.reply({"id": new_id})
            if self.path == "/common":
                cloud.common.setdefault(request["tag"], []).append(
                    (request["version"], request["name"], base64.b64decode(request["content_b64"])))
                return self.reply({})
            if self.path == "/owner":
                cloud.owners[request["uid"]] = request["user"]
                return self.reply({})
        self.send_error(404)


def main():
    parser = argparse.ArgumentParser(description="Fake cloud service on loopback")
    parser.add_argument("--cert-dir", required=True, help="where the test authority and certificates live")
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--stranger-port", type=int, default=0)
    parser.add_argument("--control-port", type=int, default=0)
    parser.add_argument("--scenery-name", default="test-scenery")
    parser.add_argument("--scenery-password", default="test-scenery-password")
    parser.add_argument("--user", action="append", default=[], help="name:password (repeatable)")
    parser.add_argument("--exit-with-stdin", action="store_true", help="stop when standard input closes")
    args = parser.parse_args()
    if not args.user:
        args.user = ["user@example.com:user-password"]

    make_certificates(args.cert_dir)
    contexts = {kind: server_context(args.cert_dir, name)
                for kind, name in (("good", "server"), ("wrongname", "wrongname"), ("untrusted", "rogue"))}
    current = {"kind": "good"}

    cloud = Cloud(args)
    api = Api(cloud)
    for handler in (ApiHandler, StrangerHandler, ControlHandler):
        handler.cloud = cloud
    ApiHandler.api = api
    ControlHandler.swap_certificate = staticmethod(lambda kind: current.update(kind=kind))

    api_server = TlsServer(("127.0.0.1", args.port), ApiHandler, lambda: contexts[current["kind"]])
    stranger = TlsServer(("127.0.0.1", args.stranger_port), StrangerHandler, lambda: contexts["good"])
    control = ThreadingHTTPServer(("127.0.0.1", args.control_port), ControlHandler)
    control.daemon_threads = True
    servers = (api_server, stranger, control)
    for server in servers:
        threading.Thread(target=server.serve_forever, daemon=True).start()

    print("READY api=%d stranger=%d control=%d ca=%s" % (api_server.server_address[1], stranger.server_address[1],
                                                         control.server_address[1],
                                                         os.path.join(os.path.abspath(args.cert_dir), "ca.pem")),
          flush=True)

    stop = threading.Event()
    signal.signal(signal.SIGTERM, lambda *_: stop.set())
    signal.signal(signal.SIGINT, lambda *_: stop.set())
    if args.exit_with_stdin:
        threading.Thread(target=lambda: (sys.stdin.read(), stop.set()), daemon=True).start()
    while not stop.wait(0.5):
        pass
    for server in servers:
        server.shutdown()


if __name__ == "__main__":
    main()
