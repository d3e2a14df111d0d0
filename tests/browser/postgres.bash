# A PostgreSQL server of the tests' own: a fresh cluster in a folder, owned
# and run by an unprivileged user (the server refuses root), reached only
# through a Unix socket in that folder.
#
#   start_postgres FOLDER   sets POSTGRES_URL; stop_postgres ends it.

postgres_bin() {
  local dir
  for dir in /usr/lib/postgresql/*/bin; do
    [ -x "$dir/initdb" ] && { echo "$dir"; return 0; }
  done
  command -v initdb >/dev/null && { dirname "$(command -v initdb)"; return 0; }
  echo "postgres: initdb not found (Debian's postgresql package)" >&2
  return 1
}

# Runs a command as the cluster's owner: nobody when we are root, else ourselves.
as_owner() {
  if [ "$(id -u)" -eq 0 ]; then
    setpriv --reuid=nobody --regid=nogroup --clear-groups -- "$@"
  else
    "$@"
  fi
}

start_postgres() {
  local folder=$1 bin
  bin=$(postgres_bin) || return 1
  POSTGRES_FOLDER=$folder
  POSTGRES_BIN=$bin
  mkdir -p "$folder/data" "$folder/socket"
  [ "$(id -u)" -eq 0 ] && chown -R nobody:nogroup "$folder"
  chmod 700 "$folder/data"
  # Trust is safe here: the only way in is the socket in our own folder.
  as_owner "$bin/initdb" -D "$folder/data" -U lista --auth=trust -E UTF8 --locale=C.UTF-8 \
    >"$folder/initdb.log" 2>&1 || { cat "$folder/initdb.log" >&2; return 1; }
  as_owner "$bin/pg_ctl" -D "$folder/data" -l "$folder/server.log" -w -t 60 \
    -o "-c listen_addresses='' -k $folder/socket -c max_connections=200" start \
    >/dev/null || { cat "$folder/server.log" >&2; return 1; }
  as_owner "$bin/createdb" -h "$folder/socket" -U lista lista || return 1
  POSTGRES_URL="postgresql:///lista?host=$folder/socket&user=lista"
  export POSTGRES_URL
}

stop_postgres() {
  [ -n "${POSTGRES_FOLDER:-}" ] || return 0
  as_owner "$POSTGRES_BIN/pg_ctl" -D "$POSTGRES_FOLDER/data" -m fast -w stop >/dev/null 2>&1 || true
  POSTGRES_FOLDER=
}
