#!/bin/sh
# Starts Quorvane from its program folder, which holds its language files,
# help pages, link files and (when writable) its settings.
here=$(dirname "$(readlink -f "$0")")
exec "$here/../lib/quorvane/quorvane" "$@"
