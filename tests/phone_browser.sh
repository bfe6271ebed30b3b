#!/usr/bin/env bash
# A phone in a real browser: the program runs in its own Xvfb with teams set
# and the phones' service on 127.0.0.1; the join address is read from the QR
# code on a screenshot of the room's view (zbarimg), opened in headless
# chromium driven by chromedriver, which taps team-1 and buzz; the phone
# then says "Ihr seid dran!" and the window shows the team's banner colour.
# With LANGUAGE en the program speaks English ([SPRACHE]) and so does the
# page: "Pick your team.", then "You're up!".
# Usage: tests/phone_browser.sh BUILD_DIR [LANGUAGE]. Exit 0 on success.
set -euo pipefail

build=$(cd "${1:?usage: phone_browser.sh BUILD_DIR [LANGUAGE]}" && pwd)
language=${2:-de}
case $language in
  de) choose="Wählt euer Team." first="Ihr seid dran!" ;;
  en) choose="Pick your team." first="You're up!" ;;
  *) echo "phone browser test: no texts for the language '$language'" >&2; exit 2 ;;
esac
here=$(cd "$(dirname "$0")" && pwd)
fail() {
  echo "phone browser test FAILED: $*" >&2
  exit 1
}
# shellcheck source=tests/x_window.sh
. "$(dirname "$0")/x_window.sh"

# Debian's python, which has python3-selenium.
py=/usr/bin/python3
for tool in Xvfb xdotool import convert zbarimg chromium chromedriver "$py"; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/install-deps.sh installs it)"
done
"$py" -c 'import selenium' 2>/dev/null || fail "python3-selenium is missing (scripts/install-deps.sh installs it)"
[ -x "$build/bin/zorvik3" ] || fail "$build/bin/zorvik3 has not been built"

if [ -z "${ZORVIK_PHONE_INNER:-}" ]; then
  ZORVIK_PHONE_INNER=1 exec "$here/../scripts/in-xvfb.sh" 1280x800x24 "$0" "$build" "$language" </dev/null
fi

work=$(mktemp -d /tmp/zorvik-phone-XXXXXX)
app_pid=""
cleanup() {
  if [ -n "$app_pid" ]; then kill "$app_pid" 2>/dev/null || true; fi
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

private_home "$work"
export QT_QPA_PLATFORM=xcb

copy_program "$build" "$work/prog"
# Team 1 in a colour nothing else on screen has; the service on a free
# port of the loopback address only.
printf '[SPIEL]\nteams=2\nname1=Rot\nfarbe1=#FF00FF\n[HANDY]\nan=1\nport=0\nadresse=127.0.0.1\n[SPRACHE]\nsprache=%s\n' \
  "$language" >"$work/prog/Zorvik.cfg"

# A buzz needs a picture on show: the demo list plays from a copy (an award
# would write beside it).
[ -f "$build/bin/demo/demo.zvl" ] || fail "the build has no demo list"
cp -r "$build/bin/demo" "$work/demo"
list="$work/demo/demo.zvl"
"$work/prog/zorvik3" "$list" >"$work/program.log" 2>&1 &
app_pid=$!

find_list_window "$list" "$work/program.log"
xdotool windowfocus --sync "$window" 2>/dev/null || true

# H shows the join code between pictures, as T shows the scoreboard.
sleep 1
xdotool key --clearmodifiers h 2>/dev/null || xdotool key --window "$window" h
url=""
for _ in $(seq 50); do
  kill -0 "$app_pid" 2>/dev/null || fail "zorvik3 ended early: $(tail -n 5 "$work/program.log")"
  sleep 0.2
  import -window root "$work/screen.png" 2>/dev/null || continue
  url=$(zbarimg --quiet --raw -Sqrcode.enable=1 "$work/screen.png" 2>/dev/null | head -n 1 || true)
  [ -n "$url" ] && break
done
[ -n "$url" ] || fail "no QR code found on the screen within 10 s after H"
case $url in http://127.0.0.1:[0-9]*/p/[0-9a-f]*/) ;; *) fail "the QR code says '$url', not a join address on 127.0.0.1" ;; esac

magenta() { convert "$1" -fill black +opaque '#FF00FF' -fill white -opaque '#FF00FF' -format '%[fx:int(mean*w*h)]' info:; }
before=$(magenta "$work/screen.png")

profile="$work/chromium"
mkdir -p "$profile"
sandbox=""
[ "$(id -u)" -eq 0 ] && sandbox="--no-sandbox"
"$py" - "$url" "$profile" "$sandbox" "$language" "$choose" "$first" <<'PY' || fail "the phone page did not buzz (see above)"
import sys
from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait

url, profile, sandbox, language, choose, first = sys.argv[1:7]
options = webdriver.ChromeOptions()
options.binary_location = "/usr/bin/chromium"
for flag in ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
             "--disable-component-update", "--disable-sync", "--user-data-dir=" + profile]:
    options.add_argument(flag)
if sandbox:
    options.add_argument(sandbox)
driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
try:
    driver.set_page_load_timeout(20)
    driver.get(url)
    wait = WebDriverWait(driver, 10)
    wait.until(lambda d: d.find_elements(By.ID, "team-1"))
    assert driver.find_element(By.TAG_NAME, "html").get_attribute("lang") == language
    assert driver.find_element(By.ID, "status").text == choose, driver.find_element(By.ID, "status").text
    driver.find_element(By.ID, "team-1").click()
    wait.until(lambda d: d.find_element(By.ID, "buzz").is_displayed())
    driver.find_element(By.ID, "buzz").click()
    wait.until(lambda d: d.find_element(By.ID, "status").text == first)
except Exception:
    print(driver.page_source[:2000], file=sys.stderr)
    for entry in driver.get_log("browser"):
        print(entry, file=sys.stderr)
    raise
finally:
    driver.quit()
PY

# The window shows the team's buzz: its banner in the team's colour.
shown=""
for _ in $(seq 30); do
  sleep 0.1
  import -window root "$work/after.png" 2>/dev/null || continue
  [ "$(magenta "$work/after.png")" -gt $((before + 2000)) ] && shown=1 && break
done
[ -n "$shown" ] || fail "no banner in the team's colour after the buzz"
kill -0 "$app_pid" 2>/dev/null || fail "zorvik3 ended during the test"
echo "phone browser test passed: $url"
