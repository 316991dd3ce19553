// Capturing fatal exits: the message goes to standard output, which a death
// test does not see, so the statement runs with stdout sent to stderr.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/shell.h"

#define EXPECT_FATAL(statement, message)                                   \
    EXPECT_EXIT(                                                           \
        {                                                                  \
            fatalPauseMilliseconds = 0;                                    \
            fflush(stdout);                                                \
            dup2(2, 1);                                                    \
            statement;                                                     \
        },                                                                 \
        ::testing::ExitedWithCode(255), message)
