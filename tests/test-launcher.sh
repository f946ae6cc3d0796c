#!/bin/sh
# Runs one test program: test-launcher.sh LOG_FOLDER PROGRAM [ARGUMENT...]
# The Firebird client library logs its errors to /var/log/firebird, a folder
# compiled into it, from the test process and from every program a test starts.
# As root it could write there, so the program runs in a mount namespace of its
# own in which that folder is LOG_FOLDER of the build. Another user cannot write
# there at all, and where no namespace can be made (a container without the
# right to mount, a root that is no mount point) the program runs as it is and
# is told so.
log_folder=$1
shift
if [ "$(id -u)" -eq 0 ] && [ -d /var/log/firebird ] && unshare --mount true 2>/dev/null; then
  mkdir -p "$log_folder"
  exec unshare --mount --propagation private \
    sh -c 'mount --bind "$0" /var/log/firebird 2>/dev/null
           [ /var/log/firebird -ef "$0" ] || export TAVRO_TEST_NO_MOUNT_NAMESPACE=1
           exec "$@"' "$log_folder" "$@"
fi
[ "$(id -u)" -eq 0 ] && export TAVRO_TEST_NO_MOUNT_NAMESPACE=1
exec "$@"
