"""A loopback FTP server for the transfer tests.

Prints "PORT <n>" once it listens, serves until it is terminated. The fault chosen by --fault
hits the first --fault-times transfers (all of them when not given):
  truncate  an upload is answered 226 but only half of it is kept
  drop      an upload is cut off midway with the connection; a download sends half and ends
  silent    (no FTP at all) connections are accepted and never answered
Every finished upload adds its file name as a line to <root>/../stor.log, every REST its offset
to <root>/../rest.log.
"""
import argparse
import io
import os
import socket
import sys
import time

p = argparse.ArgumentParser()
p.add_argument("--host", default="127.0.0.1")
p.add_argument("--port", type=int, default=0)
p.add_argument("--root")
p.add_argument("--user", default="dealer")
p.add_argument("--password", default="secret")
p.add_argument("--cert", help="explicit TLS required for the login, with this PEM (key and certificate)")
p.add_argument("--fault", choices=["truncate", "drop", "silent"])
p.add_argument("--fault-times", type=int, default=-1)
a = p.parse_args()


def announce(port):
    sys.stdout.write("PORT %d\n" % port)
    sys.stdout.flush()


if a.fault == "silent":
    s = socket.socket()
    s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    s.bind((a.host, a.port))
    s.listen(16)
    announce(s.getsockname()[1])
    held = []
    while True:
        conn, _ = s.accept()
        held.append(conn)  # kept open, never answered

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import DTPHandler, FileProducer, FTPHandler, TLS_DTPHandler, TLS_FTPHandler
from pyftpdlib.servers import FTPServer


faults_left = [a.fault_times]


def fault_on():
    """True for a transfer the fault hits (counts it)."""
    if a.fault is None or faults_left[0] == 0:
        return False
    faults_left[0] -= 1
    return True


base, dtp_base = (TLS_FTPHandler, TLS_DTPHandler) if a.cert else (FTPHandler, DTPHandler)


class CuttingDTP(dtp_base):
    def handle_read(self):
        if self.receive and a.fault == "drop" and fault_on():
            chunk = self.recv(self.ac_in_buffer_size)
            if chunk:
                self.file_obj.write(chunk[: len(chunk) // 2])
            self.cmd_channel.close()
            self.close()
            return
        super().handle_read()

    handle_read_event = handle_read  # the base class reads through this name


class Handler(base):
    dtp_handler = CuttingDTP

    def on_file_received(self, file):
        if a.fault == "truncate" and fault_on():
            size = os.path.getsize(file)
            with open(file, "r+b") as f:
                f.truncate(size // 2)
        with open(os.path.join(a.root, "..", "stor.log"), "a") as log:
            log.write(os.path.basename(file) + "\n")

    def ftp_REST(self, line):
        with open(os.path.join(a.root, "..", "rest.log"), "a") as log:
            log.write(line + "\n")
        return super().ftp_REST(line)

    def ftp_RETR(self, file):
        if not (a.fault == "drop" and fault_on()):
            return super().ftp_RETR(file)
        with open(file, "rb") as f:
            data = f.read()
        half = io.BytesIO(data[: len(data) // 2])
        self.push_dtp_data(FileProducer(half, self._current_type), isproducer=True, file=half, cmd="RETR " + file)
        return file


if a.cert:
    from OpenSSL import SSL
    # TLS 1.3 data connections are unreliable in this server library: stay at 1.2.
    Handler.ssl_options = TLS_FTPHandler.ssl_options | SSL.OP_NO_TLSv1_3
    Handler.certfile = a.cert
    Handler.tls_control_required = True
    # Data in the clear is allowed: libcurl before 8.0 cannot protect it (see FtpClient.cpp).
    Handler.tls_data_required = False

auth = DummyAuthorizer()
auth.add_user(a.user, a.password, a.root, perm="elradfmwMT")
Handler.authorizer = auth
Handler.banner = "loopback test server"
Handler.passive_ports = None
Handler.auth_failed_timeout = 0.01  # a refused password is answered at once
server = FTPServer((a.host, a.port), Handler)
announce(server.socket.getsockname()[1])
server.serve_forever(handle_exit=True)
