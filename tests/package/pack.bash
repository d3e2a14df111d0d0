# Sourced by the tests that need the Debian packages. pack_debs makes them
# with cpack from the build's own install scripts into a folder of the test:
# nothing is built, touched or written in the build folder, so the test may
# run beside the others that run the build's programs.
#   pack_debs BUILD_DIR SOURCE_DIR WORK_DIR OUT_DIR [UMASK [PRE_BUILD_SCRIPT]]
# The packages land in OUT_DIR; cpack's log is WORK_DIR/cpack.log.
pack_debs() {
  local build=$1 source=$2 work=$3 out=$4 mask=${5:-022} extra=${6:-}
  # The install script writes its list of installed files into the build
  # folder; the copy writes it into the test's. A Ninja project has no
  # preinstall step, so cpack builds nothing before it installs.
  local project=$work/install-project
  local manifest="\"$build/\${CMAKE_INSTALL_MANIFEST}\""
  if [[ ! -f $project/cmake_install.cmake ]]; then
    grep -qF "$manifest" "$build/cmake_install.cmake" || {
      echo "the build's install script writes no install manifest where expected" >"$work/cpack.log"
      return 1
    }
    mkdir -p "$project"
    sed "s|$manifest|\"$project/\${CMAKE_INSTALL_MANIFEST}\"|" "$build/cmake_install.cmake" \
      >"$project/cmake_install.cmake"
  fi
  local scripts=$source/packaging/stage.cmake
  [[ -n $extra ]] && scripts+=";$extra"
  (umask "$mask" && cd "$work" && cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out" \
    -D CPACK_CMAKE_GENERATOR=Ninja -D "CPACK_INSTALL_CMAKE_PROJECTS=$project;vartola;ALL;/" \
    -D "CPACK_PRE_BUILD_SCRIPTS=$scripts") >"$work/cpack.log" 2>&1
}
