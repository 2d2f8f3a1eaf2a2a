#!/usr/bin/python3
"""Stand-in for the maker's cloud server application, for tests on 127.0.0.1 only.

Listens on the server topic of a local MQTT broker and answers as the real application
would: the log-in verification with SUCCESS or FAIL, a patient-data upload with an
acknowledgement that ends in the sample's check time. Every request is decoded from its
QDataStream form and encoded again; a payload that does not come out byte for byte the
same is reported as MALFORMED and not answered.

Commands on standard input, one a line:
    publish <topic> <payload text>     sends a message (a result notice, say) to a client
    quit

Prints READY once subscribed, and one line per request it handled:
    VERIFY <client id> <code> SUCCESS|FAIL
    UPLOAD <client id> <hex of the JSON bytes>
    MALFORMED <hex of the payload>
"""
import argparse
import json
import struct
import sys
import threading

import paho.mqtt.client as mqtt

SERVER_TOPIC = "velqor_mqtt_server"


def read_qstring(data, pos):
    (count,) = struct.unpack_from(">I", data, pos)
    pos += 4
    if count == 0xFFFFFFFF:
        return None, pos
    if count % 2 or pos + count > len(data):
        raise ValueError("bad QString length")
    return data[pos:pos + count].decode("utf-16-be"), pos + count


def read_qbytearray(data, pos):
    (count,) = struct.unpack_from(">I", data, pos)
    pos += 4
    if count == 0xFFFFFFFF:
        return None, pos
    if pos + count > len(data):
        raise ValueError("bad QByteArray length")
    return data[pos:pos + count], pos + count


def qstring(text):
    if text is None:
        return b"\xff\xff\xff\xff"
    raw = text.encode("utf-16-be")
    return struct.pack(">I", len(raw)) + raw


def qbytearray(raw):
    if raw is None:
        return b"\xff\xff\xff\xff"
    return struct.pack(">I", len(raw)) + raw


def say(line):
    sys.stdout.write(line + "\n")
    sys.stdout.flush()


def handle(client, args, payload):
    try:
        command, pos = read_qstring(payload, 0)
        client_id, pos = read_qstring(payload, pos)
        if command == "CMD_LOGINPSD_VERIFY":
            code, pos = read_qstring(payload, pos)
            again = qstring(command) + qstring(client_id) + qstring(code)
        elif command == "CMD_PATIENTINFO":
            body, pos = read_qbytearray(payload, pos)
            again = qstring(command) + qstring(client_id) + qbytearray(body)
        else:
            raise ValueError("unknown command")
        if pos != len(payload) or again != payload:
            raise ValueError("not the QDataStream form")
    except (ValueError, struct.error, UnicodeDecodeError):
        say("MALFORMED " + payload.hex())
        return

    if command == "CMD_LOGINPSD_VERIFY":
        ok = code == args.code
        say("VERIFY %s %s %s" % (client_id, code, "SUCCESS" if ok else "FAIL"))
        answer = "CMD_LOGINPSD_VERIFY_SUCCESS" if ok else "CMD_LOGINPSD_VERIFY_FAIL"
        client.publish(client_id, answer.encode(), qos=0)
        return

    say("UPLOAD %s %s" % (client_id, body.hex()))
    try:
        entry = json.loads(body.decode("utf-8"))
        check_time = int(entry["chkdatetime"])
        machine = str(entry.get("machineid", ""))
    except (ValueError, KeyError, TypeError):
        say("MALFORMED " + payload.hex())
        return
    answer = "CMD_PATIENTINFO_%s_%010d" % (machine, check_time)
    client.publish(client_id, answer.encode(), qos=0)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--port", type=int, required=True)
    parser.add_argument("--username", default="")
    parser.add_argument("--password", default="")
    parser.add_argument("--code", default="", help="the dynamic code that is accepted")
    args = parser.parse_args()

    ready = threading.Event()
    client = mqtt.Client(client_id="cloud-server-stand-in", protocol=mqtt.MQTTv31)
    if args.username:
        client.username_pw_set(args.username, args.password)

    def on_connect(c, userdata, flags, rc):
        if rc != 0:
            say("CONNECT-REFUSED %d" % rc)
            return
        c.subscribe(SERVER_TOPIC, qos=0)

    def on_subscribe(c, userdata, mid, granted):
        ready.set()
        say("READY")

    def on_message(c, userdata, message):
        handle(c, args, message.payload)

    client.on_connect = on_connect
    client.on_subscribe = on_subscribe
    client.on_message = on_message
    client.connect("127.0.0.1", args.port, keepalive=60)
    client.loop_start()

    for line in sys.stdin:
        line = line.rstrip("\n")
        if line == "quit":
            break
        if line.startswith("publish "):
            parts = line.split(" ", 2)
            if len(parts) == 3:
                info = client.publish(parts[1], parts[2].encode("utf-8"), qos=0)
                info.wait_for_publish()
                say("PUBLISHED " + parts[1])
    client.loop_stop()
    client.disconnect()


if __name__ == "__main__":
    main()
