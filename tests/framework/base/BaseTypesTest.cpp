/*
 * Checks the messages and standard base classes of the two exceptions at run time, and checks at
 * compile time that ActionNone converts to std::function slots of different shapes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <type_traits>

#include "framework/base/ActionNone.h"
#include "framework/base/FullException.h"
#include "framework/base/MustNotHereException.h"

namespace {

using namespace Quor::Base;

TEST(BaseExceptions, MessagesAndKinds) {
    EXPECT_STREQ(MustNotHereException().what(), "MUST NOT HERE");
    // EXPECT_STREQ tells null from empty, so the default message has to be a real empty string.
    EXPECT_STREQ(FullException().what(), "");
    EXPECT_STREQ(FullException("queue full").what(), "queue full");
    EXPECT_THROW(throw MustNotHereException(), std::logic_error);
    EXPECT_THROW(throw FullException(), std::runtime_error);
}

// The do-nothing callback fits callback slots of any signature.
static_assert(std::is_convertible_v<ActionNone, std::function<void()>>);
static_assert(std::is_convertible_v<ActionNone, std::function<void(float, const std::string&)>>);
static_assert(std::is_convertible_v<ActionNone, std::function<void(int&)>>);

}  // namespace
