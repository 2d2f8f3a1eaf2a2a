#!/usr/bin/python3
"""A stand-in chemistry analyzer for trying the program's cable and LAN links by hand.

Cable (default): opens a pseudo-terminal and prints its name; start the program with
VEXALINE_EXTRA_SERIAL_PORTS=<that name>, log in with "cable" and the simulator answers the
greeting, then sends a patient result every --interval seconds. Uploaded patient data is
printed and acknowledged; resend requests are answered with the results sent so far.

LAN (--lan PORT): connects to the program's LAN server on 127.0.0.1, registers, keeps a
heartbeat and sends results the same way. Never point it at another machine.

QC (--qc TARGET,SD): sends QC runs of GLU (control lot "SIMQC", panel 1) instead of patient
results, each with the target and SD texts given ("5.2,0.3", or "N/A,0.3" for an analyzer
that has none to send).
"""
import argparse
import base64
import datetime
import hashlib
import json
import os
import random
import select
import socket
import sys
import time
import tty
from zoneinfo import ZoneInfo

HELLO = b"MSG_CONNECT"
UPLOAD = b"MSG_M_UPDATEHEAD"
RESEND = b"MSG_M_TIMESTAMP_"
LAN_END = b"\\n\\n\\n"

TESTS = [  # id, name, unit, low, high, linearity low, linearity high
    (1, "ALT", "U/L", 0, 40, 5, 1000),
    (2, "AST", "U/L", 0, 40, 5, 1000),
    (3, "TP", "g/L", 60, 83, 20, 120),
    (4, "ALB", "g/L", 35, 55, 10, 60),
    (5, "GLU", "mmol/L", 3.9, 6.1, 0.5, 33),
]
NAMES = ["张三", "李四", "王五", "Maria Rossi", "John Smith"]


def shanghai_stamp(secs):
    zone = ZoneInfo("Asia/Shanghai")
    return datetime.datetime.fromtimestamp(secs, zone).strftime("%Y%m%d%H%M%S")


def header(device, kind):
    """The record's 100 positions with its message header: kind 0 a patient result, 2 QC."""
    pos = [""] * 100
    pos[0:4] = ["MSH", "^~\\&", "1", "RavelleM"]
    pos[6] = shanghai_stamp(time.time())
    pos[7], pos[8], pos[9], pos[10], pos[11] = "2", "ORU^R01", "1", "p", "2.3.1"
    pos[12] = device
    pos[15] = kind
    pos[17] = "ASCII"
    return pos


def patient_record(device, check_secs, seq):
    """One patient result record in the analyzers' HL7 layout, read by field position."""
    pos = header(device, "0")
    pos[20], pos[21] = "\rPID", "1"
    pos[23] = "P%04d" % seq
    pos[25] = NAMES[seq % len(NAMES)]
    # An age keyed in years, as the analyzers write it: the birth year, month and day "00".
    # A full birth date is read as an age in days (for the newborn), thousands for an adult.
    pos[27] = "%04d0000000000" % (1950 + (seq * 7) % 60)
    pos[28] = "MF"[seq % 2]
    pos[38] = "门诊"
    pos[51], pos[52] = "\rOBR", "1"
    pos[54] = pos[23]
    pos[55] = "1^1"
    pos[58] = shanghai_stamp(check_secs)
    pos[66] = "血清"
    pos[68] = "内科"
    pos[95] = "Simulated panel"
    pos[96] = "1"
    pos[97], pos[98] = "SIMLOT", str(seq)
    pos[99] = "\r"
    text = "|".join(pos)
    for test_id, name, unit, low, high, lin_low, lin_high in TESTS:
        value = round(random.uniform(low * 0.8, high * 1.2), 1)
        part = [""] * 21
        part[1], part[2], part[4] = str(test_id), "ST", name
        part[5], part[6], part[7] = str(value), unit, "%s-%s" % (low, high)
        part[8] = "L" if value < low else ("H" if value > high else "N")
        part[13], part[14] = str(value), shanghai_stamp(check_secs)
        part[18], part[19], part[20] = str(lin_low), str(lin_high), "\r"
        text += "OBX" + "|".join(part)
    return text.encode("gb2312")


def qc_record(device, check_secs, seq, target, sd):
    """One QC run of GLU with the target and SD texts an analyzer sends (OBX-20, OBX-21)."""
    pos = header(device, "2")
    pos[95] = "Simulated QC panel"
    pos[96] = "1"
    pos[97], pos[98] = "SIMLOT", str(seq)
    pos[99] = "\r"
    part = [""] * 23
    part[1], part[2], part[4] = "5", "ST", "GLU"
    part[5], part[6] = str(round(random.uniform(4.8, 5.6), 2)), "mmol/L"
    part[10], part[14] = "SIMQC", shanghai_stamp(check_secs)
    part[20], part[21], part[22] = target, sd, "\r"
    return ("|".join(pos) + "OBX" + "|".join(part)).encode("gb2312")


def log(*words):
    print(time.strftime("%H:%M:%S"), *words, flush=True)


def first_check_default(now):
    """An hour before now, but not before the start of this machine's local day: the program
    lists the day's results, and after midnight an hour back would be yesterday."""
    day_start = datetime.datetime.fromtimestamp(now).replace(hour=0, minute=0, second=0,
                                                            microsecond=0)
    return max(int(now) - 3600, int(day_start.timestamp()))


class Results:
    def __init__(self, device, qc=None, first_check=None):
        self.device = device
        self.qc = qc
        self.sent = []
        self.seq = 0
        first = first_check_default(time.time()) if first_check is None else first_check
        self.base = first - 7

    def next(self):
        self.seq += 1
        check = self.base + self.seq * 7
        if self.qc:
            record = qc_record(self.device, check, self.seq, *self.qc)
        else:
            record = patient_record(self.device, check, self.seq)
        self.sent.append((check, record))
        return check, record


def run_cable(args):
    master, slave = os.openpty()
    tty.setraw(master)
    tty.setraw(slave)
    name = os.ttyname(slave)
    log("cable analyzer", args.machine, "on", name)
    log("start the program with VEXALINE_EXTRA_SERIAL_PORTS=%s" % name)
    results = Results(args.device, args.qc, args.first_check)
    buffer = b""
    identified = False
    next_result = None
    sent_count = 0
    while True:
        timeout = None if next_result is None else max(0, next_result - time.time())
        ready, _, _ = select.select([master], [], [], timeout)
        if ready:
            try:
                buffer += os.read(master, 65536)
            except OSError:
                time.sleep(0.2)
                continue
        while True:
            if buffer.startswith(HELLO):
                buffer = buffer[len(HELLO):]
                os.write(master, HELLO + args.machine.encode() + b"_SIM_END")
                log("greeted; answered as", args.machine)
                identified = True
                next_result = time.time() + 1
                continue
            if buffer.startswith(UPLOAD) and b"END" in buffer[len(UPLOAD):]:
                end = buffer.index(b"END", len(UPLOAD))
                # The JSON text itself may hold "END"; take the last "END" before the next
                # message, which is where the closing brace stands.
                while not buffer[len(UPLOAD):end].rstrip().endswith(b"}"):
                    more = buffer.find(b"END", end + 3)
                    if more < 0:
                        break
                    end = more
                text = buffer[len(UPLOAD):end]
                buffer = buffer[end + 3:]
                entry = json.loads(text.decode("utf-8"))
                log("patient data received:", text.decode("utf-8"))
                ack = b"MSG_M_UPDATE_%s_%010d_END" % (args.machine.encode(),
                                                     int(entry["chkdatetime"]))
                os.write(master, ack)
                continue
            if buffer.startswith(RESEND) and len(buffer) >= len(RESEND) + 21:
                request = buffer[:len(RESEND) + 21].decode("latin-1")
                buffer = buffer[len(RESEND) + 21:]
                start, end = (int(x) for x in request[len(RESEND):].split("_"))
                log("resend requested for", start, "to", end)
                for check, record in results.sent:
                    if start <= check <= end:
                        os.write(master, b"\x0b" + record + b"\x1c\x0d")
                continue
            starts = [i for i in (buffer.find(HELLO), buffer.find(UPLOAD),
                                  buffer.find(RESEND)) if i > 0]
            if starts:
                buffer = buffer[min(starts):]
                continue
            break
        if identified and next_result is not None and time.time() >= next_result:
            if args.count == 0 or sent_count < args.count:
                check, record = results.next()
                os.write(master, b"\x0b" + record + b"\x1c\x0d")
                sent_count += 1
                log("sent result", sent_count, "check time", check)
                next_result = time.time() + args.interval
            else:
                next_result = None


def lan_message(data):
    canonical = json.dumps(data, separators=(",", ":"), sort_keys=True, ensure_ascii=False)
    verify = hashlib.md5(canonical.encode("utf-8")).hexdigest()
    envelope = '{"data":%s,"verify":"%s"}' % (canonical, verify)
    return base64.b64encode(envelope.encode("utf-8")) + LAN_END


def run_lan(args):
    sock = socket.create_connection(("127.0.0.1", args.lan), timeout=5)
    sock.setblocking(False)
    log("LAN analyzer", args.device, "connected to 127.0.0.1:%d" % args.lan)
    sock.sendall(lan_message({"type": 1, "deviceId": args.device}))
    results = Results(args.device, args.qc, args.first_check)
    next_heartbeat = time.time() + 5
    next_result = time.time() + 1
    sent_count = 0
    pending = b""
    while True:
        wait = max(0, min(next_heartbeat, next_result) - time.time())
        ready, _, _ = select.select([sock], [], [], wait)
        if ready:
            chunk = sock.recv(65536)
            if not chunk:
                log("server closed the connection")
                return
            pending += chunk
            while LAN_END in pending:
                text, pending = pending.split(LAN_END, 1)
                envelope = json.loads(base64.b64decode(text))
                log("server says", json.dumps(envelope["data"], sort_keys=True))
        now = time.time()
        if now >= next_heartbeat:
            sock.sendall(lan_message({"type": 2}))
            next_heartbeat = now + 5
        if now >= next_result and (args.count == 0 or sent_count < args.count):
            check, record = results.next()
            sock.sendall(lan_message({"type": 4, "dataInfo": record.decode("gb2312")}))
            sent_count += 1
            log("sent result", sent_count, "check time", check)
            next_result = now + args.interval
        elif now >= next_result:
            next_result = now + 3600


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--machine", default="A1B2C3", help="six-character machine number")
    parser.add_argument("--interval", type=float, default=10, help="seconds between results")
    parser.add_argument("--count", type=int, default=3, help="results to send (0: no end)")
    parser.add_argument("--lan", type=int, metavar="PORT", help="LAN server port on 127.0.0.1")
    parser.add_argument("--first-check", type=int, metavar="SECONDS",
                        help="the first result's check time, Unix seconds (default: an hour "
                             "ago, but not before the start of today)")
    parser.add_argument("--qc", metavar="TARGET,SD",
                        help="send QC runs with these target and SD texts (\"N/A,0.3\")")
    args = parser.parse_args()
    if len(args.machine) != 6:
        parser.error("the machine number has six characters")
    if args.qc is not None:
        if args.qc.count(",") != 1:
            parser.error("--qc takes the target and SD texts, one comma between them")
        args.qc = args.qc.split(",")
    args.device = "KR2603160001" + args.machine
    try:
        run_lan(args) if args.lan else run_cable(args)
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    sys.exit(main())
