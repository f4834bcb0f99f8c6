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
import argparse, time

from gateway import Bot, rss_kb, switches, threads, wait_for

def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("felkbotd")
    ap.add_argument("--quiet-seconds", type=float, default=30)
    ap.add_argument("--burst", type=int, default=100000)
    ap.add_argument("--stdout", help="a file for the bot's standard output (default /dev/null)")
    a = ap.parse_args()

    out = open(a.stdout, "wb") if a.stdout else None
    bot = Bot([a.felkbotd], stdout=out)
    try:
        time.sleep(10)  # the queued start lines go out and their pacing ends
        print(f"felkbotd pid {bot.pid}", flush=True)

        s0, t0 = switches(bot.pid), time.monotonic()
        time.sleep(a.quiet_seconds)
        s1, t1 = switches(bot.pid), time.monotonic()
        rss = rss_kb(bot.pid)
        print(f"quiet: {(s1 - s0) / (t1 - t0):.3f} wake-ups per second over {t1 - t0:.0f} s "
              f"({threads(bot.pid)} threads), resident {rss / 1024:.1f} MB")

        talk = b"".join(b"1005 TALK user%02d 0010 \"burst line number %d of the channel\"\r\n" % (i % 39, i)
                        for i in range(a.burst))
        buf = bytearray()
        start = time.monotonic()
        bot.conn.sendall(talk + b"1004 WHISPER boss 0010 \"say burst done\"\r\n")
        wait_for(bot.conn, buf, b"burst done\r\n", 120)
        elapsed = time.monotonic() - start
        print(f"burst: {a.burst} lines in {elapsed:.3f} s = {a.burst / elapsed:,.0f} lines per second "
              f"until the whispered command was answered; resident {rss_kb(bot.pid) / 1024:.1f} MB")
    finally:
        print(f"exit status after SIGTERM: {bot.stop()}")


if __name__ == "__main__":
    main()
