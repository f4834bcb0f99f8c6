#!/usr/bin/env python3
"""CPU per line in a busy channel that trickles: each program against a scripted gateway on
loopback, lines arriving one at a time.

  bench/trickle.py BUILD_DIR [--rate 50] [--seconds 20] [--repeat 3] [--only window|daemon] [--floor]
  bench/trickle.py BUILD_DIR --against OTHER_BUILD_DIR [--against ...] [--repeat 5]

Each run starts the program in a fresh directory, logs it in to a 40-user channel, sends --warm
lines in one burst (a bot that has run for a while: its panes and the history it keeps for
attaching windows are full), lets the start settle, measures its CPU over a quiet stretch, then
sends talk lines one at a time (each
its own TCP segment) at --rate per second for --seconds, and reads the process's CPU time
(user + system, all threads) before and after. The window (felkbot) runs on the offscreen
platform, the daemon (felkbotd) with standard output to /dev/null. Printed: CPU % of one core
and microseconds of CPU per line (and of them the kernel's, to the clock tick), each run and
the median, side by side.

With --floor, the yardsticks of bench/floor/trickle_floor.cpp run in the same rounds on the same
lines: "floor-daemon" only reads each line and writes it out, "floor-window" only lays each out,
scrolls and paints it in a pane of the window's size and font. They show what the machine and Qt
cost before any of the bot's own work.

With --against, the daemons of the builds run at the same time, each against its own gateway,
and get the same lines in a rotating order: on a shared, noisy machine they meet the same load,
so their difference is more telling than that of runs one after another.
"""
import argparse, os, shutil, signal, statistics, subprocess, tempfile, time

from gateway import Bot, Floor, cpu_seconds, switches, system_seconds, threads

def command(build, program):
    return [os.path.join(build, "felkbot" if program == "window" else "felkbotd")]


def environment(program, runtime):
    if program in ("window", "floor-window"):
        return {"QT_QPA_PLATFORM": "offscreen", "XDG_RUNTIME_DIR": runtime}
    return {}


def start(a, program, runtime):
    env = environment(program, runtime)
    env.update(a.env.get(program.removeprefix("floor-"), {}))  # a floor runs where its program does
    if program.startswith("floor"):
        return Floor(a.build, window=program == "floor-window", env=env)
    extra = {"AutoConnect": "1"} if program == "window" else None
    return Bot(command(a.build, program), extra_options=extra, env=env)


def warm(a, bot):
    if a.warm:
        bot.conn.sendall(b"".join(talk(i) for i in range(-a.warm, 0)))


def talk(i):
    return b"1005 TALK user%02d 0010 \"line %d of a channel that talks all day long\"\r\n" % (i % 39, i)


def one_run(a, program):
    runtime = tempfile.mkdtemp()
    os.chmod(runtime, 0o700)
    bot = start(a, program, runtime)
    try:
        warm(a, bot)
        time.sleep(a.settle)  # the queued start lines go out and their pacing ends
        c0, t0 = cpu_seconds(bot.pid), time.monotonic()
        time.sleep(a.quiet)
        quiet = (cpu_seconds(bot.pid) - c0) / (time.monotonic() - t0)

        lines = int(a.rate * a.seconds)
        gap = 1.0 / a.rate
        profiler = None
        if a.perf:
            profiler = subprocess.Popen(["perf", "record", "-q", "-F", "4999", "--call-graph", "dwarf,16384",
                                         "-o", f"{a.perf}.{program}", "-p", str(bot.pid)])
            time.sleep(1)  # perf attaches
        c0, s0, k0, t0 = cpu_seconds(bot.pid), switches(bot.pid), system_seconds(bot.pid), time.monotonic()
        for i in range(lines):
            delay = t0 + i * gap - time.monotonic()
            if delay > 0:
                time.sleep(delay)
            bot.conn.sendall(talk(i))
        time.sleep(gap)  # the last line's pass
        c1, s1, k1, t1 = cpu_seconds(bot.pid), switches(bot.pid), system_seconds(bot.pid), time.monotonic()
        run = {"cpu": 100 * (c1 - c0) / (t1 - t0), "us": 1e6 * (c1 - c0) / lines, "sys": 1e6 * (k1 - k0) / lines,
               "quiet": 100 * quiet,
               "wakeups": (s1 - s0) / lines, "threads": threads(bot.pid)}
        if profiler:
            profiler.send_signal(signal.SIGINT)
            profiler.wait()
    finally:
        bot.stop()
        shutil.rmtree(runtime, ignore_errors=True)
    return run


def side_by_side(a):
    builds = [a.build] + a.against
    runs = {b: [] for b in builds}
    system = {b: [] for b in builds}
    print(f"{a.rate:g} lines/s one at a time for {a.seconds:g} s, {a.repeat} rounds; daemons side by side")
    for n in range(a.repeat):
        bots = [Bot(command(b, "daemon"), env=dict(a.env["daemon"])) for b in builds]
        try:
            for bot in bots:
                warm(a, bot)
            time.sleep(a.settle)
            lines = int(a.rate * a.seconds)
            gap = 1.0 / a.rate
            c0, k0 = [cpu_seconds(bot.pid) for bot in bots], [system_seconds(bot.pid) for bot in bots]
            t0 = time.monotonic()
            for i in range(lines):
                delay = t0 + i * gap - time.monotonic()
                if delay > 0:
                    time.sleep(delay)
                k = i % len(bots)
                for bot in bots[k:] + bots[:k]:
                    bot.conn.sendall(talk(i))
            time.sleep(gap)
            for b, bot, c, k in zip(builds, bots, c0, k0):
                runs[b].append(1e6 * (cpu_seconds(bot.pid) - c) / lines)
                system[b].append(1e6 * (system_seconds(bot.pid) - k) / lines)
        finally:
            for bot in bots:
                bot.stop()
        print(f"  round {n + 1}: " + "  ".join(f"{runs[b][-1]:7.1f} ({system[b][-1]:3.0f} system)" for b in builds)
              + " us/line", flush=True)
    print("median us/line")
    for b in builds:
        print(f"  {statistics.median(runs[b]):7.1f} ({statistics.median(system[b]):3.0f} system)  {b}")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("build", help="the build directory with felkbot and felkbotd")
    ap.add_argument("--rate", type=float, default=50)
    ap.add_argument("--seconds", type=float, default=20)
    ap.add_argument("--repeat", type=int, default=3)
    ap.add_argument("--settle", type=float, default=8)
    ap.add_argument("--quiet", type=float, default=5, help="seconds of the quiet measurement before the lines")
    ap.add_argument("--warm", type=int, default=1200, help="lines sent in one burst after the logon, before "
                    "the measurement (0: measure a bot that has just started)")
    ap.add_argument("--floor", action="store_true", help="also run the yardsticks floor-window and floor-daemon")
    ap.add_argument("--only", choices=["window", "daemon"])
    ap.add_argument("--perf", metavar="FILE", help="record a profile with call graphs of the lines to FILE.window "
                    "and FILE.daemon (its own CPU is counted too, so take the figures from runs without it)")
    ap.add_argument("--window-env", action="append", default=[], metavar="NAME=VALUE")
    ap.add_argument("--daemon-env", action="append", default=[], metavar="NAME=VALUE")
    ap.add_argument("--against", action="append", default=[], metavar="BUILD_DIR",
                    help="run this build's daemon at the same time as BUILD's, on the same lines")
    a = ap.parse_args()
    a.env = {"window": dict(e.split("=", 1) for e in a.window_env),
             "daemon": dict(e.split("=", 1) for e in a.daemon_env)}
    if a.against:
        side_by_side(a)
        return

    programs = [a.only] if a.only else ["window", "daemon"]
    if a.floor:
        programs += ["floor-" + p for p in programs]
    runs = {p: [] for p in programs}
    print(f"{a.rate:g} lines/s one at a time for {a.seconds:g} s, {a.repeat} runs; CPU of one core")
    for n in range(a.repeat):
        for p in programs:
            r = one_run(a, p)
            runs[p].append(r)
            print(f"  run {n + 1} {p:12}: {r['cpu']:6.2f} % CPU  {r['us']:8.1f} us/line ({r['sys']:4.0f} system)  "
                  f"{r['wakeups']:5.1f} switches/line  quiet {r['quiet']:.4f} %  {r['threads']} threads", flush=True)
    print(f"{'median':12} {'CPU %':>8} {'us/line':>10} {'system':>8} {'quiet %':>9}")
    for p in programs:
        med = {k: statistics.median(r[k] for r in runs[p]) for k in ("cpu", "us", "sys", "quiet")}
        print(f"{p:12} {med['cpu']:8.2f} {med['us']:10.1f} {med['sys']:8.0f} {med['quiet']:9.3f}")


if __name__ == "__main__":
    main()
