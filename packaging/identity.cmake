# Checks the publisher's identity where it enters the build. The values end
# up in XML, in the .deb's control file and changelog, in the zips' texts, in
# the signatures and on command lines, so each keeps to a syntax that needs
# no escaping in any of them:
#
#   GESCHENK_APP_ID      reverse DNS, as AppStream and the menu entry's file
#                        name take it: two or more parts of letters, digits and
#                        underscores, none starting with a digit, the first two
#                        in lower case (org.example.GeschenkSimulation)
#   GESCHENK_MAINTAINER  "Name <address>", as Debian's Maintainer field has it
#   GESCHENK_HOMEPAGE    an https address without query or fragment, or empty
#                        for none
#
# The top CMakeLists.txt includes it; scripts/release.sh runs it alone, to
# stop before it builds anything:
#   cmake -DGESCHENK_APP_ID=... -DGESCHENK_MAINTAINER=... -DGESCHENK_HOMEPAGE=... -P packaging/identity.cmake
# which prints nothing, or the first fault in one line on its output.

# The first fault of the three values, or an empty text.
function(geschenk_identity_fault out)
  set(fault "")
  # Control characters would start a new field or line wherever they land.
  string(ASCII 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30 31 127 controls)
  foreach(name GESCHENK_APP_ID GESCHENK_MAINTAINER GESCHENK_HOMEPAGE)
    if("${${name}}" MATCHES "[${controls}]")
      set(fault "${name} holds a control character")
      break()
    endif()
  endforeach()
  set(part "[A-Za-z_][A-Za-z0-9_]*")
  set(domain_part "[a-z0-9]([a-z0-9-]*[a-z0-9])?")
  set(host_part "[A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?")
  if(fault)
  elseif(NOT GESCHENK_APP_ID MATCHES "^[a-z_][a-z0-9_]*\\.[a-z_][a-z0-9_]*(\\.${part})*$")
    string(CONCAT fault "GESCHENK_APP_ID='${GESCHENK_APP_ID}' is no application id in reverse DNS (org.example.GeschenkSimulation: "
              "letters, digits and underscores, no part starting with a digit, the first two parts in lower case)")
  else()
    string(LENGTH "${GESCHENK_APP_ID}" length)
    if(length GREATER 255)
      set(fault "GESCHENK_APP_ID has ${length} characters, more than the 255 of an application id")
    endif()
  endif()
  # The name without the characters that separate or quote in the control
  # file, the changelog's signature, CMake's lists or a shell.
  if(NOT fault
     AND NOT GESCHENK_MAINTAINER MATCHES
         "^[^<>,;\"\\$@` ]([^<>,;\"\\$@`]*[^<>,;\"\\$@` ])? <[A-Za-z0-9._%+-]+@${host_part}(\\.${host_part})+>$")
    string(CONCAT fault "GESCHENK_MAINTAINER='${GESCHENK_MAINTAINER}' is not \"Name <address>\" "
              "(a name without <>,;\"\\$@` and an address user@host.domain)")
  endif()
  if(NOT fault AND NOT GESCHENK_HOMEPAGE STREQUAL ""
     AND NOT GESCHENK_HOMEPAGE MATCHES "^https://${domain_part}(\\.${domain_part})+(:[0-9]+)?(/[A-Za-z0-9._~%/+-]*)?$")
    string(CONCAT fault "GESCHENK_HOMEPAGE='${GESCHENK_HOMEPAGE}' is not an https address "
              "(https://host.domain/path, the host in lower case, the path of letters, digits and ._~%/+-)")
  endif()
  set(${out} "${fault}" PARENT_SCOPE)
endfunction()

geschenk_identity_fault(identity_fault)
if(identity_fault)
  if(CMAKE_SCRIPT_MODE_FILE)
    # One line on the output for the caller to show, and the status.
    execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${identity_fault}")
    message(FATAL_ERROR)
  endif()
  message(FATAL_ERROR "${identity_fault}")
endif()
