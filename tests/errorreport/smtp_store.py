"""SMTP handler for the error-report tests, run by `python3 -m aiosmtpd -c
smtp_store.StoringHandler FOLDER MODE`. Stores each accepted message's raw
bytes (N.eml) and its envelope with the decoded body (N.json). MODE "accept"
takes everything, "refuse-rcpt" answers RCPT with 550, "refuse-data" answers
the end of DATA with 554."""

import email
import json
import os


class StoringHandler:
    def __init__(self, folder, mode):
        self.folder = folder
        self.mode = mode
        self.count = 0

    @classmethod
    def from_cli(cls, parser, *args):
        if len(args) != 2:
            parser.error("StoringHandler takes FOLDER and MODE")
        return cls(*args)

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if self.mode == "refuse-rcpt":
            return "550 5.1.1 Recipient refused"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        if self.mode == "refuse-data":
            return "554 5.6.0 Message refused"
        self.count += 1
        base = os.path.join(self.folder, str(self.count))
        with open(base + ".eml", "wb") as out:
            out.write(envelope.original_content)
        message = email.message_from_bytes(envelope.original_content)
        meta = {
            "mail_from": envelope.mail_from,
            "rcpt_tos": envelope.rcpt_tos,
            "authenticated": bool(session.authenticated),
            "subject": message["Subject"],
            "body_hex": message.get_payload(decode=True).hex(),
        }
        # Written whole, then renamed: the test never reads half a file.
        with open(base + ".json.part", "w") as out:
            json.dump(meta, out)
        os.rename(base + ".json.part", base + ".json")
        return "250 Message accepted"
