#!/usr/bin/env python3
"""felkbotd with its standard output a pipe that is read slowly, against the scripted gateway.

  bench/slow_reader.py FELKBOTD [--burst 100000] [--rate 1000000]

A reader takes the bot's standard output at RATE bytes per second (a slow terminal, a stalled
journal). The gateway sends a burst of talk lines followed by a whispered command and measures
how long after the burst's last byte was sent the command's answer arrives; then it reads on
until the output is still and prints how many lines were shown and how many the bot said it lost.
"""
import argparse, os, re, threading, time

from gateway import Bot, rss_kb, wait_for


class SlowReader(threading.Thread):
    def __init__(self, fd, rate):
        super().__init__(daemon=True)
        self.fd, self.rate, self.data, self.stop = fd, rate, bytearray(), False

    def run(self):
        step = 0.01
        while not self.stop:
            begin = time.monotonic()
            try:
                chunk = os.read(self.fd, int(self.rate * step))
            except OSError:
                return
            if not chunk:
                return
            self.data += chunk
            time.sleep(max(0.0, step - (time.monotonic() - begin)))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("felkbotd")
    ap.add_argument("--burst", type=int, default=100000)
    ap.add_argument("--rate", type=int, default=1000000, help="bytes per second the reader takes")
    a = ap.parse_args()

    r, w = os.pipe()
    bot = Bot([a.felkbotd], stdout=w)
    os.close(w)
    reader = SlowReader(r, a.rate)
    reader.start()
    try:
        time.sleep(3)  # the start settles
        talk = b"".join(b"1005 TALK user%02d 0010 \"burst line number %d of the channel\"\r\n" % (i % 39, i)
                        for i in range(a.burst))
        buf = bytearray()
        start = time.monotonic()
        bot.conn.sendall(talk)
        sent = time.monotonic()
        bot.conn.sendall(b"1004 WHISPER boss 0010 \"say burst done\"\r\n")
        wait_for(bot.conn, buf, b"burst done\r\n", 120)
        answered = time.monotonic()
        print(f"burst: {a.burst} lines sent in {sent - start:.3f} s; the whispered command was answered "
              f"{answered - sent:.3f} s after the burst's last byte ({answered - start:.3f} s after its first); "
              f"resident {rss_kb(bot.pid) / 1024:.1f} MB")
        # Read on until the output has been still for two seconds.
        size, still = -1, time.monotonic()
        while time.monotonic() - still < 2 and time.monotonic() - answered < 60:
            if len(reader.data) != size:
                size, still = len(reader.data), time.monotonic()
            time.sleep(0.1)
        notes = [int(n) for n in re.findall(rb"(\d+) lines? of output (?:were|was) lost", reader.data)]
        shown = reader.data.count(b"> burst line number ")
        print(f"standard output read at {a.rate / 1e6:.1f} MB/s: {len(reader.data) / 1e6:.1f} MB read, "
              f"{shown} burst lines shown, {sum(notes)} lost and said so in {len(notes)} line(s)")
    finally:
        reader.stop = True
        print(f"exit status after SIGTERM: {bot.stop()}")
        os.close(r)


if __name__ == "__main__":
    main()
