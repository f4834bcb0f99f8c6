#!/usr/bin/env python3
"""felkbotd end to end, as a process against a scripted chat gateway on loopback.

  bench/daemon.py FELKBOTD [--quiet-seconds 30] [--burst 100000]

1. Logs in to a 40-user channel, lets the start settle, then counts the wake-ups of every
   thread (voluntary + involuntary context switches from /proc/PID/task/*/status) over the
   quiet interval, and reads the resident memory (VmRSS).
2. Sends a burst of talk lines in one go, then a whispered command, and measures the time from
   the first byte of the burst until the command's answer arrives: lines per second end to end
   with standard output going to /dev/null.
"""
import argparse, os, shutil, socket, subprocess, sys, tempfile, time

ADDRESS = "127.0.0.151"
LOGON = b"\x03\x04bot\r\nsecret\r\n"


def options(server):
    with open(os.path.join(os.path.dirname(__file__), "..", "resources", "Options.ini"), "rb") as f:
        ini = f.read().decode("latin-1")
    for key, value in {"Server": server, "Password": "secret", "Botname": "bot", "Homechannel": "Home",
                       "Commands": "0", "AutoReConnect": "0"}.items():
        ini = "\r\n".join(key + "=" + value if l.startswith(key + "=") else l for l in ini.split("\r\n"))
    return ini.encode("latin-1")


def switches(pid):
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/status") as f:
                for line in f:
                    if line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")):
                        total += int(line.split()[1])
        except FileNotFoundError:
            pass
    return total


def rss_kb(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS"):
                return int(line.split()[1])
    return 0


def wait_for(conn, buf, text, timeout):
    end = time.monotonic() + timeout
    while text not in buf:
        conn.settimeout(max(0.01, end - time.monotonic()))
        try:
            d = conn.recv(65536)
        except socket.timeout:
            raise SystemExit(f"timed out waiting for {text!r}")
        if not d:
            raise SystemExit("the bot closed the connection")
        buf += d
    return buf


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("felkbotd")
    ap.add_argument("--quiet-seconds", type=float, default=30)
    ap.add_argument("--burst", type=int, default=100000)
    ap.add_argument("--stdout", help="a file for the bot's standard output (default /dev/null)")
    a = ap.parse_args()

    work = tempfile.mkdtemp()
    try:
        with open(os.path.join(work, "Options.ini"), "wb") as f:
            f.write(options(ADDRESS))
        with open(os.path.join(work, "database.txt"), "wb") as f:
            f.write(b"100 boss\r\n")
        server = socket.socket()
        server.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        server.bind((ADDRESS, 6112))
        server.listen(1)
        env = {"PATH": "/usr/bin:/bin", "HOME": work}
        out = open(a.stdout, "wb") if a.stdout else subprocess.DEVNULL
        bot = subprocess.Popen([a.felkbotd, "--dir", work], stdin=subprocess.DEVNULL,
                               stdout=out, stderr=subprocess.DEVNULL, env=env)
        conn, _ = server.accept()
        buf = wait_for(conn, bytearray(), LOGON, 10)
        users = b"".join(b"1001 USER user%02d 0010 [CHAT]\r\n" % i for i in range(39))
        conn.sendall(b"Username: Password: 2010 NAME bot\r\n1007 CHANNEL \"Home\"\r\n"
                     b"1001 USER bot 0010 [CHAT]\r\n" + users)
        buf = wait_for(conn, buf, b"/join Home\r\n", 10)
        time.sleep(10)  # the queued start lines go out and their pacing ends
        print(f"felkbotd pid {bot.pid}", flush=True)

        s0, t0 = switches(bot.pid), time.monotonic()
        time.sleep(a.quiet_seconds)
        s1, t1 = switches(bot.pid), time.monotonic()
        rss = rss_kb(bot.pid)
        print(f"quiet: {(s1 - s0) / (t1 - t0):.3f} wake-ups per second over {t1 - t0:.0f} s "
              f"({len(os.listdir(f'/proc/{bot.pid}/task'))} threads), resident {rss / 1024:.1f} MB")

        talk = b"".join(b"1005 TALK user%02d 0010 \"burst line number %d of the channel\"\r\n" % (i % 39, i)
                        for i in range(a.burst))
        buf = bytearray()
        start = time.monotonic()
        conn.sendall(talk + b"1004 WHISPER boss 0010 \"say burst done\"\r\n")
        wait_for(conn, buf, b"burst done\r\n", 120)
        elapsed = time.monotonic() - start
        print(f"burst: {a.burst} lines in {elapsed:.3f} s = {a.burst / elapsed:,.0f} lines per second "
              f"until the whispered command was answered; resident {rss_kb(bot.pid) / 1024:.1f} MB")

        bot.terminate()
        bot.wait(10)
        print(f"exit status after SIGTERM: {bot.returncode}")
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
