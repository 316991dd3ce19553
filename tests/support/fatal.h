// Capturing fatal exits: the message goes to standard output, which a death
// test does not see, so the statement runs with stdout sent to stderr. Each
// runs in a fresh run of the program ("threadsafe" style): a forked child
// would share a GL window's X connection and the driver's threads.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/fatal.h"

#define EXPECT_FATAL(statement, message)                                   \
    do {                                                                   \
        GTEST_FLAG_SET(death_test_style, "threadsafe");                    \
        EXPECT_EXIT(                                                       \
            {                                                              \
                fatalPauseMilliseconds = 0;                                \
                fflush(stdout);                                            \
                dup2(2, 1);                                                \
                statement;                                                 \
            },                                                             \
            ::testing::ExitedWithCode(255), message);                      \
    } while (0)
