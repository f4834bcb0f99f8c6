"""A scripted chat gateway on loopback for the benchmarks that run a whole program.

The bot is given a program directory whose Options.ini points at the gateway; the gateway accepts
it, checks the logon, puts it into a 40-user channel "Home" and waits for its /join. Each gateway
listens on port 6112 of a loopback address of its own, chosen at random, so that runs (and other
programs on the machine) do not meet.
"""
import errno, os, random, socket, subprocess, tempfile, time

LOGON = b"\x03\x04bot\r\nsecret\r\n"
CHANNEL_USERS = 40  # the bot and 39 others


def options(server, extra=None):
    """The shipped Options.ini with the [Options] keys a benchmark needs."""
    with open(os.path.join(os.path.dirname(__file__), "..", "resources", "Options.ini"), "rb") as f:
        ini = f.read().decode("latin-1")
    values = {"Server": server, "Password": "secret", "Botname": "bot", "Homechannel": "Home",
              "Commands": "0", "AutoReConnect": "0"}
    values.update(extra or {})
    out, section = [], ""
    for line in ini.split("\r\n"):
        if line.startswith("["):
            section = line
        key = line.split("=", 1)[0]
        out.append(key + "=" + values[key] if section == "[Options]" and "=" in line and key in values else line)
    return "\r\n".join(out).encode("latin-1")


def cpu_seconds(pid):
    """user + system CPU time of the whole process, to the nanosecond (the kernel's process CPU clock)."""
    return time.clock_gettime(((~pid) << 3) | 2)


def system_seconds(pid):
    """The kernel's part of the process's CPU time, in clock ticks' resolution (/proc/PID/stat)."""
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[12]) / os.sysconf("SC_CLK_TCK")


def switches(pid):
    """Voluntary + involuntary context switches of every thread."""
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


def threads(pid):
    return len(os.listdir(f"/proc/{pid}/task"))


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


def listen_on_own_address(address=None):
    """A listening socket on port 6112 of the address, or of a free loopback address, and the address."""
    while True:
        chosen = address or "127.%d.%d.%d" % (random.randint(1, 254), random.randint(0, 255), random.randint(1, 254))
        server = socket.socket()
        server.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        try:
            server.bind((chosen, 6112))
        except OSError as e:
            server.close()
            if e.errno == errno.EADDRINUSE and not address:
                continue
            raise
        address = chosen
        server.listen(1)
        return server, address


class Program:
    """A program run against a gateway of its own: its directory, the gateway's listening socket and
    the connection the program made to it."""

    def __init__(self, address=None):
        self.work = tempfile.mkdtemp()
        self.server, self.address = listen_on_own_address(address)

    def launch(self, argv, env=None, stdout=None):
        base = {"PATH": "/usr/bin:/bin", "HOME": self.work}
        base.update(env or {})
        self.process = subprocess.Popen(argv, stdin=subprocess.DEVNULL, stdout=stdout or subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL, env=base)
        self.pid = self.process.pid
        self.server.settimeout(30)
        self.conn, _ = self.server.accept()
        self.conn.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)

    def stop(self):
        """Ends the program (the gateway's side closes first when it is told nothing else) and its files."""
        self.end()
        try:
            self.process.wait(10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        self.conn.close()
        self.server.close()
        import shutil
        shutil.rmtree(self.work, ignore_errors=True)
        return self.process.returncode

    def end(self):
        self.conn.close()


class Floor(Program):
    """The trickle benchmark's yardstick (bench/floor/trickle_floor.cpp): it connects, takes no logon
    and only reads the lines; window=True shows them in a pane of the window's size."""

    def __init__(self, build, window=False, env=None):
        super().__init__()
        program = [os.path.join(build, "bench", "trickle_floor")] + (["--window"] if window else [])
        self.launch(program + [self.address, "6112"], env)


class Bot(Program):
    """One program started in a fresh program directory and logged into the channel."""

    def __init__(self, command, address=None, extra_options=None, env=None, stdout=None):
        """address: a loopback address for the gateway; None for one of its own."""
        super().__init__(address)
        with open(os.path.join(self.work, "Options.ini"), "wb") as f:
            f.write(options(self.address, extra_options))
        with open(os.path.join(self.work, "database.txt"), "wb") as f:
            f.write(b"100 boss\r\n")
        self.launch(command + ["--dir", self.work], env, stdout)
        buf = wait_for(self.conn, bytearray(), LOGON, 30)
        users = b"".join(b"1001 USER user%02d 0010 [CHAT]\r\n" % i for i in range(CHANNEL_USERS - 1))
        self.conn.sendall(b"Username: Password: 2010 NAME bot\r\n1007 CHANNEL \"Home\"\r\n"
                          b"1001 USER bot 0010 [CHAT]\r\n" + users)
        wait_for(self.conn, buf, b"/join Home\r\n", 30)

    def end(self):
        self.process.terminate()
