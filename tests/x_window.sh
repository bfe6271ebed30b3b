# Sourced by the real-window tests. find_list_window needs the caller's `fail` and
# `app_pid` (the program started in the background).
# find_list_window LIST LOG: sets `window` to the visible main window whose
# title ends in LIST, once the list is loaded (20 s at most); fails with the
# end of LOG when the program ends meanwhile.
find_list_window() {
  local list=$1 log=$2 id
  window=""
  for _ in $(seq 100); do
    kill -0 "$app_pid" 2>/dev/null || fail "zorvik3 ended early: $(tail -n 5 "$log")"
    for id in $(xdotool search --onlyvisible --name '^zorvik3 - ' 2>/dev/null || true); do
      case "$(xdotool getwindowname "$id" 2>/dev/null)" in *"$list") window=$id ;; esac
    done
    [ -n "$window" ] && return 0
    sleep 0.2
  done
  fail "no window titled 'zorvik3 - ... $list' within 20 s"
}

# private_home WORK: a home, settings, data and runtime folder of this run
# alone, so nothing of the machine's user is read or written.
private_home() {
  export HOME="$1/home" XDG_CONFIG_HOME="$1/home/.config" XDG_DATA_HOME="$1/home/.local/share" XDG_RUNTIME_DIR="$1/run"
  mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
  chmod 700 "$XDG_RUNTIME_DIR"
}

# copy_program BUILD DEST: the program's folder without its settings, its
# recent-file store, the tools and the demo list, so Zorvik.cfg is the test's.
copy_program() {
  local item
  mkdir -p "$2"
  for item in "$1"/bin/*; do
    case $(basename "$item") in Zorvik.cfg | zorvik3.conf | zorvik3-cli | zorvik3-bench | demo) ;; *) cp -r "$item" "$2/" ;; esac
  done
}
