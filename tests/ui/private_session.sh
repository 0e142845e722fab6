# Sourced first by the scripts that use the accessibility bus, with the
# script's own command line: runs the script again inside a private D-Bus
# session, on which the accessibility bus is started on demand. The bus keeps
# its socket under the home folder's cache or the runtime folder, and a
# screen reader its settings in the home folder and dconf, so the session
# gets folders of its own: runs side by side never share that socket.
#   . "$here/private_session.sh" "$0" "$@"
if [ -z "${FRACBASE_IN_DBUS:-}" ]; then
  private=$(mktemp -d)
  trap 'rm -rf "$private"' EXIT
  mkdir -m 700 "$private/home" "$private/runtime"
  set +e
  HOME=$private/home XDG_CONFIG_HOME=$private/home/.config XDG_DATA_HOME=$private/home/.local/share \
    XDG_CACHE_HOME=$private/home/.cache XDG_RUNTIME_DIR=$private/runtime FRACBASE_IN_DBUS=1 \
    dbus-run-session -- "$@" 2>&1 |
    grep --line-buffered -v -e 'Failed to set fd limit' -e 'Activating service' -e 'Successfully activated' -e 'SpiRegistry daemon'
  status=${PIPESTATUS[0]}
  exit "$status"
fi
