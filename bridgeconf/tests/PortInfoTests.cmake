# The Switch Port Information view and its data manager, through the stand-in host: bridgeconf.so
# loaded and driven as the host program does, against the sample port agent.
sk_add_test(bridgeconf_portinfo_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/PortInfoHost.cpp
          ${CMAKE_CURRENT_LIST_DIR}/PortInfoReadTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/PortInfoFormatTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/PortInfoViewTest.cpp
  LIBS skgui skmgmt agent panelutil win32)
add_dependencies(bridgeconf_portinfo_tests bridgeconf)
