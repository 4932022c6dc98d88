# Shared by the scripts: the project's folders and the test environment's settings.
# Sourced, not run. Nothing here prints a secret.

WARDEX_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export WARDEX_ROOT

# wardex_setting NAME: the environment's value, else the default of scripts/test-settings.
wardex_setting() {
  local name=$1 value
  value=${!name-}
  if [ -z "$value" ]; then
    value=$(sed -n "s/^$name=//p" "$WARDEX_ROOT/scripts/test-settings" | head -n 1)
  fi
  printf '%s' "$value"
}

WARDEX_SYSDBA_PASSWORD=$(wardex_setting WARDEX_SYSDBA_PASSWORD)
export WARDEX_SYSDBA_PASSWORD
WARDEX_TEST_PORT=$(wardex_setting WARDEX_TEST_PORT)
export WARDEX_TEST_PORT
# The tests' private server (scripts/server), as written before a database
# path: "$WARDEX_TEST_SERVER:/path/db.fdb".
WARDEX_TEST_SERVER=127.0.0.1/$WARDEX_TEST_PORT

# sql_literal TEXT: TEXT as an SQL string literal, inner quotes doubled.
sql_literal() {
  local s=${1//\'/\'\'}
  printf "'%s'" "$s"
}

# Runs isql-fb on DATABASE (a path, or $WARDEX_TEST_SERVER:path) with SQL from stdin, as
# SYSDBA; the password goes by the environment, never on the command line.
isql_sysdba() {
  ISC_USER=SYSDBA ISC_PASSWORD=$WARDEX_SYSDBA_PASSWORD isql-fb -q -bail -ch UTF8 "$@"
}
