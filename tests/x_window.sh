# Sourced by the real-window tests under Xvfb. Needs the caller's `fail` and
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
