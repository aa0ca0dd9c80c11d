# The release this source tree makes, read from docs/releases.txt (the one place of the version
# number and the release date), before project() so that the project's version is the release's:
#   KALVITONE_RELEASE_VERSION  e.g. 1.1.0
#   KALVITONE_RELEASE_DATE     e.g. 2027-01-01
#   KALVITONE_RELEASE_EPOCH    that date's midnight UTC in seconds since 1970, the time stamp
#                              of reproducible builds (SOURCE_DATE_EPOCH)
# and kalvitone_release_texts(), after project(), which sets for every release in the file:
#   KALVITONE_DEBIAN_CHANGELOG   the Debian changelog (maintainer: KALVITONE_PACKAGE_MAINTAINER)
#   KALVITONE_METAINFO_RELEASES  the <release> elements of the AppStream metadata
#   KALVITONE_RELEASE_MONTH      the first release's month and year, "January 2027" (man pages)

set(KALVITONE_RELEASES_FILE ${CMAKE_CURRENT_LIST_DIR}/../docs/releases.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${KALVITONE_RELEASES_FILE})
file(STRINGS ${KALVITONE_RELEASES_FILE} kalvitone_release_lines)
list(FILTER kalvitone_release_lines EXCLUDE REGEX "^#")

set(kalvitone_release_pattern "^([0-9]+\\.[0-9]+\\.[0-9]+) ([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$")
foreach(line IN LISTS kalvitone_release_lines)
  if(line MATCHES "${kalvitone_release_pattern}")
    set(KALVITONE_RELEASE_VERSION ${CMAKE_MATCH_1})
    set(KALVITONE_RELEASE_DATE ${CMAKE_MATCH_2}-${CMAKE_MATCH_3}-${CMAKE_MATCH_4})
    break()
  endif()
endforeach()
if(NOT KALVITONE_RELEASE_VERSION)
  message(FATAL_ERROR "${KALVITONE_RELEASES_FILE} names no release (a line \"VERSION YYYY-MM-DD\")")
endif()

# The days from 1970-01-01 to the release date, counted in 400-year eras of March-based years
# (so that the leap day ends a year), exactly in integers.
string(REGEX MATCH "^([0-9]+)-0*([0-9]+)-0*([0-9]+)$" kalvitone_release_date_parts ${KALVITONE_RELEASE_DATE})
set(kalvitone_year ${CMAKE_MATCH_1})
set(kalvitone_month ${CMAKE_MATCH_2})
set(kalvitone_day ${CMAKE_MATCH_3})
if(kalvitone_month LESS_EQUAL 2)
  math(EXPR kalvitone_year "${kalvitone_year} - 1")
  math(EXPR kalvitone_month "${kalvitone_month} + 9")
else()
  math(EXPR kalvitone_month "${kalvitone_month} - 3")
endif()
math(EXPR kalvitone_era "${kalvitone_year} / 400")
math(EXPR kalvitone_year_of_era "${kalvitone_year} - ${kalvitone_era} * 400")
math(EXPR kalvitone_day_of_year "(153 * ${kalvitone_month} + 2) / 5 + ${kalvitone_day} - 1")
math(EXPR KALVITONE_RELEASE_EPOCH
     "(${kalvitone_era} * 146097 + ${kalvitone_year_of_era} * 365 + ${kalvitone_year_of_era} / 4
       - ${kalvitone_year_of_era} / 100 + ${kalvitone_day_of_year} - 719468) * 86400")

set(kalvitone_month_names January February March April May June July August September October
    November December)

# The day of the week of YEAR-MONTH-DAY as Debian's changelog writes it ("Fri").
function(kalvitone_weekday year month day out)
  # Sakamoto's method: 0 is Sunday.
  set(offsets 0 3 2 5 0 3 5 1 4 6 2 4)
  math(EXPR m "${month} - 1")
  list(GET offsets ${m} offset)
  if(month LESS 3)
    math(EXPR year "${year} - 1")
  endif()
  math(EXPR weekday "(${year} + ${year} / 4 - ${year} / 100 + ${year} / 400 + ${offset} + ${day}) % 7")
  set(names Sun Mon Tue Wed Thu Fri Sat)
  list(GET names ${weekday} name)
  set(${out} ${name} PARENT_SCOPE)
endfunction()

function(kalvitone_release_texts)
  set(changelog "")
  set(metainfo "")
  set(items "")
  set(version "")
  # A sentinel release line at the end closes the last release.
  foreach(line IN LISTS kalvitone_release_lines ITEMS "0.0.0 0000-01-01")
    if(line MATCHES "${kalvitone_release_pattern}")
      if(version)
        string(APPEND changelog "kalvitone (${version}) unstable; urgency=medium\n\n${items}\n"
               " -- ${KALVITONE_PACKAGE_MAINTAINER}  ${stamp}\n\n")
        string(APPEND metainfo "    <release version=\"${version}\" date=\"${date}\"/>\n")
      endif()
      set(version ${CMAKE_MATCH_1})
      set(date ${CMAKE_MATCH_2}-${CMAKE_MATCH_3}-${CMAKE_MATCH_4})
      math(EXPR month "${CMAKE_MATCH_3}")
      math(EXPR day "${CMAKE_MATCH_4}")
      kalvitone_weekday(${CMAKE_MATCH_2} ${month} ${day} weekday)
      math(EXPR m "${month} - 1")
      list(GET kalvitone_month_names ${m} month_name)
      string(SUBSTRING ${month_name} 0 3 short_month)
      set(stamp "${weekday}, ${CMAKE_MATCH_4} ${short_month} ${CMAKE_MATCH_2} 00:00:00 +0000")
      if(NOT DEFINED first_month)
        set(first_month "${month_name} ${CMAKE_MATCH_2}")
      endif()
      set(items "")
    elseif(line MATCHES "^\\* (.*)$")
      string(APPEND items "  * ${CMAKE_MATCH_1}\n")
    elseif(line MATCHES "^  (.*)$")
      string(APPEND items "    ${CMAKE_MATCH_1}\n")
    elseif(NOT line STREQUAL "")
      message(FATAL_ERROR "${KALVITONE_RELEASES_FILE}: cannot read the line \"${line}\"")
    endif()
  endforeach()
  string(REGEX REPLACE "\n+$" "\n" changelog "${changelog}")
  set(KALVITONE_DEBIAN_CHANGELOG "${changelog}" PARENT_SCOPE)
  set(KALVITONE_METAINFO_RELEASES "${metainfo}" PARENT_SCOPE)
  set(KALVITONE_RELEASE_MONTH "${first_month}" PARENT_SCOPE)
endfunction()
