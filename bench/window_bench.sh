# Shared by the window benchmarks (sourced): a display to run under, starting Xvfb with
# Mesa's software renderer when there is none, a scratch folder, and the house a
# returning player sees.
# In a benchmark:  source "$(dirname "$0")/window_bench.sh"; under_display "$0" "$@"
under_display() {
  if [ -z "${DISPLAY:-}" ]; then
    exec env LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1920x1080x24" bash "$@"
  fi
  work="$(mktemp -d)"
  trap 'rm -rf "$work"' EXIT
  cat > "$work/house.txt" <<'SCRIPT'
clock 2026-03-02 10:00:00
set player_cat1 string cat1
set player_cat1_catid int 0
set cat1_newplay_step int 18
set cat1_property_level int 3
set cat1_state_play int 60
set cat1_state_eat int 80
set cat1_state_sleep int 60
set cat1_state_bathe int 70
set cat1_state_shit int 90
scene playball
frames 30
SCRIPT
}
