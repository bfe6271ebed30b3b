#!/usr/bin/env python3
# Opens PAGE in a headless chromium, driven over its debugging pipe (no port
# is opened), and prints the text of the element "result" once it no longer
# reads "pending", or "pending" after 60 seconds.
#   tests/browser_play.py file:///.../page.html
import json, os, shutil, subprocess, sys, tempfile, time
page = sys.argv[1]
r3, w3 = os.pipe()  # chromium reads commands on fd 3
r4, w4 = os.pipe()  # and writes answers on fd 4
profile = tempfile.mkdtemp(prefix="zorvik-chromium-")
args = ["chromium", "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
        "--disable-background-networking", "--disable-component-update", "--disable-sync",
        "--autoplay-policy=no-user-gesture-required", "--remote-debugging-pipe",
        "--user-data-dir=" + profile, "about:blank"]
if os.geteuid() == 0: args.insert(1, "--no-sandbox")
def child():
    os.dup2(r3, 3); os.dup2(w4, 4)
p = subprocess.Popen(args, pass_fds=(3, 4), preexec_fn=child, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
os.close(r3); os.close(w4)
buf = b""; seq = 0
def send(method, params=None, session=None):
    global seq; seq += 1
    m = {"id": seq, "method": method, "params": params or {}}
    if session: m["sessionId"] = session
    os.write(w3, json.dumps(m).encode() + b"\0")
    return seq
def answer(i):
    global buf
    while True:
        while b"\0" in buf:
            msg, buf = buf.split(b"\0", 1)
            m = json.loads(msg)
            if m.get("id") == i: return m
        chunk = os.read(r4, 65536)
        if not chunk: raise SystemExit("chromium went away")
        buf += chunk
target = answer(send("Target.createTarget", {"url": page}))["result"]["targetId"]
session = answer(send("Target.attachToTarget", {"targetId": target, "flatten": True}))["result"]["sessionId"]
result = "pending"
deadline = time.time() + 60
while result.startswith("pending") and time.time() < deadline:
    time.sleep(0.2)
    m = answer(send("Runtime.evaluate", {"expression": "document.getElementById('result') ? document.getElementById('result').textContent : 'pending'", "returnByValue": True}, session))
    result = m.get("result", {}).get("result", {}).get("value", "pending")
send("Browser.close")
try: p.wait(10)
except subprocess.TimeoutExpired: p.kill()
shutil.rmtree(profile, ignore_errors=True)
print(result)
