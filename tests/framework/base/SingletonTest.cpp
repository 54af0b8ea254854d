/*
 * Checks that a plain singleton is built on first use, refuses a second creation and can be
 * destroyed and built anew. The instance and the construction counter are static and outlive a
 * single test, so the fixture clears both around every test.
 */
#include "framework/base/Singleton.h"

#include <gtest/gtest.h>

#include "tests/support/LogRecorder.h"

namespace Quor::Testing {

class Counter : public Quor::Base::Singleton<Counter> {
public:
    static inline int created = 0;
    int onCreateCalls = 0;
    int value = 0;

    Counter() { ++created; }

protected:
    void OnCreate() override { ++onCreateCalls; }
};

class SingletonTest : public ::testing::Test {
protected:
    // DestroyInstance must also work with no instance present, as is the case after a TearDown.
    void SetUp() override {
        Counter::DestroyInstance();
        Counter::created = 0;
    }
    void TearDown() override { Counter::DestroyInstance(); }
};

TEST_F(SingletonTest, SelfCreatesOnceAndRunsOnCreate) {
    Counter& first = Counter::Self();
    first.value = 5;
    Counter& second = Counter::Self();
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(second.value, 5);
    EXPECT_EQ(Counter::created, 1);
    EXPECT_EQ(first.onCreateCalls, 1);
}

// The leading :: on Testing is needed, since inside Quor::Testing the bare name would find this
// namespace. The refused call must not run the constructor, so created stays 1.
TEST_F(SingletonTest, SecondCreateIsRefusedWithAnErrorAndKeepsTheInstance) {
    ::Testing::LogRecorder log;
    EXPECT_TRUE(Counter::CreateInstance());
    Counter::Self().value = 9;
    EXPECT_FALSE(Counter::CreateInstance());
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "[Singleton] already created : Counter"));
    EXPECT_EQ(Counter::Self().value, 9);
    EXPECT_EQ(Counter::created, 1);
}

TEST_F(SingletonTest, DestroyInstanceLetsSelfCreateAFreshOne) {
    Counter::Self().value = 3;
    Counter::DestroyInstance();
    // Zero instead of 3 shows that the object is new, not the old one handed out again.
    EXPECT_EQ(Counter::Self().value, 0);
    EXPECT_EQ(Counter::created, 2);
}

}  // namespace Quor::Testing
