#pragma once
// The sheets the build bakes from assets/sheets, loaded once for a test suite through the game's
// own loader, as boot loads them.
#include <gtest/gtest.h>

#include <memory>

#include "engine/io/Resources.h"
#include "game/data/DBLanguage.h"
#include "game/data/DataManager.h"
#include "tests/support/TestSupport.h"

class ShippedSheets : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    DataManager::reset();
    resources() = std::make_unique<gs::Resources>(gs::test::assetsDir());
    DataManager::setResources(resources().get());
    ASSERT_TRUE(DataManager::parseDB()) << DataManager::parseError();
    DBLanguage::init();
  }
  static void TearDownTestSuite() {
    DataManager::reset();
    resources().reset();
  }

 private:
  static std::unique_ptr<gs::Resources>& resources() {
    static std::unique_ptr<gs::Resources> r;
    return r;
  }
};
