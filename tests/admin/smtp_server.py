#!/usr/bin/python3
"""SMTP peer of the e-mail tests: a real server (aiosmtpd) on the test's own
loopback address, port 25, that spools each accepted message with its
envelope into a directory, one file per message.

  smtp_server.py --host ADDR --spool DIR [--refuse-rcpt ADDR] [--multiline]
                 [--refuse-data] [--greet-554] [--rcpt-lines N]

--refuse-rcpt answers that recipient with 550 (--multiline: a two-line 550),
--rcpt-lines accepts each recipient with a reply of N lines (N - 1
continuation lines), --refuse-data answers DATA with 554, --greet-554 greets every client with 554
and records what the client sends afterwards in DIR/after-greeting. Prints
"ready" on standard output once it listens; stops on SIGTERM.
"""
import argparse
import asyncio
import os
import signal
import sys

from aiosmtpd.smtp import SMTP


class Spool:
    def __init__(self, args):
        self.args = args
        self.count = 0

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if self.args.refuse_rcpt and address == self.args.refuse_rcpt:
            if self.args.multiline:
                return "550-No such user here\r\n550 Recipient refused"
            return "550 Recipient refused"
        envelope.rcpt_tos.append(address)
        if self.args.rcpt_lines > 1:
            return "250-OK\r\n" * (self.args.rcpt_lines - 1) + "250 OK"
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        if self.args.refuse_data:
            return "554 Transaction failed"
        self.count += 1
        path = os.path.join(self.args.spool, "message-%d" % self.count)
        with open(path + ".tmp", "wb") as f:
            f.write(b"MAIL FROM: " + envelope.mail_from.encode() + b"\n")
            for rcpt in envelope.rcpt_tos:
                f.write(b"RCPT TO: " + rcpt.encode() + b"\n")
            f.write(b"\n")
            f.write(envelope.original_content)
        os.rename(path + ".tmp", path)
        return "250 OK"


class RefusingGreeting(asyncio.Protocol):
    """Greets with 554 and records whatever the client sends afterwards."""

    def __init__(self, spool):
        self.spool = spool

    def connection_made(self, transport):
        transport.write(b"554 No service here\r\n")

    def data_received(self, data):
        with open(os.path.join(self.spool, "after-greeting"), "ab") as f:
            f.write(data)


async def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--host", required=True)
    parser.add_argument("--port", type=int, default=25)
    parser.add_argument("--spool", required=True)
    parser.add_argument("--refuse-rcpt", default="")
    parser.add_argument("--multiline", action="store_true")
    parser.add_argument("--refuse-data", action="store_true")
    parser.add_argument("--greet-554", action="store_true")
    parser.add_argument("--rcpt-lines", type=int, default=1)
    args = parser.parse_args()

    loop = asyncio.get_running_loop()
    if args.greet_554:
        factory = lambda: RefusingGreeting(args.spool)
    else:
        handler = Spool(args)
        factory = lambda: SMTP(handler, hostname="mail.test", enable_SMTPUTF8=False)
    server = await loop.create_server(factory, host=args.host, port=args.port)
    stop = asyncio.Event()
    loop.add_signal_handler(signal.SIGTERM, stop.set)
    print("ready", flush=True)
    await stop.wait()
    server.close()
    await server.wait_closed()


if __name__ == "__main__":
    asyncio.run(main())
