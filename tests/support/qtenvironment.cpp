#include <QApplication>
#include <gtest/gtest.h>

namespace {

// Fonts, painting, pages and screens need an application object for the whole run.
class QtEnvironment : public ::testing::Environment {
public:
    void SetUp() override { app_ = new QApplication(argc_, argv_); }
    void TearDown() override { delete app_; }

private:
    int argc_ = 1;
    char name_[16] = "kasumiwa_tests";
    char* argv_[2] = {name_, nullptr};
    QApplication* app_ = nullptr;
};

const auto* environment = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

} // namespace
