#!/usr/bin/env python3
"""felkbotd's control socket end to end, against the scripted chat gateway on loopback.

  bench/control.py FELKBOTD [--felkbotctl FELKBOTCTL] [--burst 100000] [--cycles 1000]

1. follow:  a client follows every line (a tail -f) during a talk burst: lines per second from
            the first byte of the burst until a whispered command is answered, and whether the
            client got every line or lost some and was told how many.
2. stalled: a client asks to follow and never reads during the burst: the bot's resident memory
            before and after, and how long a whispered command sent after the burst takes.
3. attach:  1,000 users in the channel and full pane history: the time from connecting until
            the hello, the snapshot and 1,000 lines have arrived (median and worst of 20).
4. cycles:  attach and detach many times: open descriptors and resident memory before and after.
"""
import argparse, json, os, re, socket, statistics, subprocess, tempfile, threading, time

from gateway import Bot, rss_kb, wait_for


def burst_lines(n, tag):
    return b"".join(b"1005 TALK user%02d 0010 \"%s line number %d of the channel\"\r\n" % (i % 39, tag, i)
                    for i in range(n))


def command(bot, text, timeout=60):
    """Whispers a command to the bot; the seconds until its answer arrives."""
    buf = bytearray()
    start = time.monotonic()
    bot.conn.sendall(b"1004 WHISPER boss 0010 \"say %s\"\r\n" % text)
    wait_for(bot.conn, buf, text + b"\r\n", timeout)
    return time.monotonic() - start


def connect(path):
    s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    s.connect(path)
    return s


class Follower(threading.Thread):
    """Reads every message of a following client and counts the burst's lines and drop notices."""

    def __init__(self, path, tag):
        super().__init__(daemon=True)
        self.sock = connect(path)
        self.sock.sendall(b'{"kind":"tail","lines":0,"follow":true}\n')
        self.tag, self.lines, self.dropped, self.notices = tag.decode(), 0, 0, 0
        self.start()

    def run(self):
        rest = b""
        while True:
            try:
                d = self.sock.recv(1 << 20)
            except OSError:
                return
            if not d:
                return
            rest += d
            *whole, rest = rest.split(b"\n")
            for line in whole:
                m = json.loads(line)
                if m["kind"] == "line" and self.tag in m["text"]:
                    self.lines += 1
                elif m["kind"] == "dropped":
                    self.dropped += m["lines"]
                    self.notices += 1


class CtlFollower(threading.Thread):
    """felkbotctl tail -f with its output read as fast as it comes: the burst's lines and the lost ones it tells."""

    def __init__(self, felkbotctl, path, tag):
        super().__init__(daemon=True)
        self.process = subprocess.Popen([felkbotctl, "--socket", path, "tail", "-n", "0", "-f"],
                                        stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        self.tag, self.lines, self.dropped, self.notices = tag, 0, 0, 0
        self.start()
        threading.Thread(target=self.errors, daemon=True).start()

    def run(self):
        for line in self.process.stdout:
            if self.tag in line:
                self.lines += 1

    def errors(self):
        for line in self.process.stderr:
            m = re.match(rb"felkbotctl: (\d+) lines dropped", line)
            if m:
                self.dropped += int(m.group(1))
                self.notices += 1

    def close(self):
        self.process.terminate()
        self.process.wait()


def fds(pid):
    return len(os.listdir(f"/proc/{pid}/fd"))


def follow(bot, path, n, felkbotctl):
    f = CtlFollower(felkbotctl, path, b"followed") if felkbotctl else Follower(path, b"followed")
    time.sleep(0.5)
    start = time.monotonic()
    bot.conn.sendall(burst_lines(n, b"followed"))
    command(bot, b"followed done", 120)
    elapsed = time.monotonic() - start
    end = time.monotonic() + 30
    while f.lines + f.dropped < n and time.monotonic() < end:
        time.sleep(0.05)
    print(f"follow: {n} lines in {elapsed:.3f} s = {n / elapsed:,.0f} lines per second until the whispered "
          f"command was answered; the client got {f.lines} lines, {f.dropped} dropped in {f.notices} notices "
          f"({'every line delivered or counted' if f.lines + f.dropped >= n else 'LINES MISSING'}; the count takes in "
          f"every message lost, the whispers' lines too) [{'felkbotctl tail -f' if felkbotctl else 'a Python client'}]")
    f.close() if felkbotctl else f.sock.close()


def stalled(bot, path, n):
    s = connect(path)
    s.sendall(b'{"kind":"tail","lines":1000,"follow":true}\n')
    time.sleep(0.5)
    before = rss_kb(bot.pid)
    bot.conn.sendall(burst_lines(n, b"stalled"))
    command(bot, b"stalled done", 120)
    after = rss_kb(bot.pid)
    time.sleep(4)  # the send queue's pause after its last line ends: the answer is not held by pacing
    answer = command(bot, b"after the burst")
    print(f"stalled: resident {before / 1024:.1f} MB before the burst, {after / 1024:.1f} MB after "
          f"(+{(after - before) / 1024:.1f} MB); a whispered command after it answered in {answer * 1000:.0f} ms")
    s.close()


def read_until(s, text):
    buf = b""
    while text not in buf:
        d = s.recv(1 << 20)
        if not d:
            raise SystemExit("the bot closed the control connection")
        buf += d
    return buf


def attach(bot, path):
    users = b"".join(b"1001 USER guest%03d 0010 [CHAT]\r\n" % i for i in range(1000 - 40))
    bot.conn.sendall(users + burst_lines(1000, b"history"))
    command(bot, b"history done", 60)
    times = []
    for _ in range(20):
        start = time.monotonic()
        s = connect(path)
        s.sendall(b'{"kind":"attach","lines":1000}\n')
        buf = read_until(s, b'{"kind":"end"}\n')
        times.append(time.monotonic() - start)
        s.close()
    snapshot = json.loads(next(l for l in buf.split(b"\n") if b'"kind":"snapshot"' in l))
    lines = buf.count(b'{"kind":"line"')
    print(f"attach: {len(snapshot['list'])} users, {lines} lines, {len(buf) / 1024:.0f} KB: hello + snapshot + lines "
          f"in {statistics.median(times) * 1000:.1f} ms median, {max(times) * 1000:.1f} ms worst of {len(times)}")


def cycles(bot, path, n):
    def cycle():
        s = connect(path)
        s.sendall(b'{"kind":"attach","lines":100}\n')
        read_until(s, b'{"kind":"end"}\n')
        s.close()
    for _ in range(100):
        cycle()
    time.sleep(0.5)
    fd0, rss0 = fds(bot.pid), rss_kb(bot.pid)
    for _ in range(n):
        cycle()
    time.sleep(0.5)
    fd1, rss1 = fds(bot.pid), rss_kb(bot.pid)
    print(f"cycles: {n} attach/detach cycles: descriptors {fd0} -> {fd1}, resident {rss0 / 1024:.1f} MB -> "
          f"{rss1 / 1024:.1f} MB ({(rss1 - rss0) / 1024:+.1f} MB)")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("felkbotd")
    ap.add_argument("--burst", type=int, default=100000)
    ap.add_argument("--cycles", type=int, default=1000)
    ap.add_argument("--felkbotctl", help="follow with felkbotctl tail -f instead of a client of this script's own")
    a = ap.parse_args()

    runtime = tempfile.mkdtemp()
    path = os.path.join(runtime, "bot.sock")
    bot = Bot([a.felkbotd, "--socket", path])
    try:
        time.sleep(10)  # the queued start lines go out and their pacing ends
        follow(bot, path, a.burst, a.felkbotctl)
        stalled(bot, path, a.burst)
        attach(bot, path)
        cycles(bot, path, a.cycles)
    finally:
        print(f"exit status after SIGTERM: {bot.stop()}")


if __name__ == "__main__":
    main()
