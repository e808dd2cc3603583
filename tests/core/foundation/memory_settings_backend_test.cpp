#include "core/foundation/memory_settings_backend.h"

#include <gtest/gtest.h>

#include <string>

namespace quandrel {
namespace {

// Keys and names match whatever their case, and a key read a moment ago is
// found again correctly after it, or a key above it, was deleted and made
// anew: what the store reads must never outlive what was deleted.
TEST(MemorySettingsBackendTest, KeysFoundAgainAfterDeletesAndInAnyCase) {
  MemorySettingsBackend backend;
  const std::string key = "Software\\Maker\\Program\\Loan Calculator";
  backend.WriteString(key, "Amount", "1000");
  backend.WriteInteger(key, "Periods", 360);

  EXPECT_EQ(backend.ReadString("software\\MAKER\\program\\loan calculator", "amount"), "1000");
  EXPECT_EQ(backend.ReadInteger(key, "PERIODS"), 360);
  EXPECT_TRUE(backend.KeyExists("\\Software\\\\Maker\\Program\\Loan Calculator\\"));

  // The key's parent goes: the key and its values go with it.
  EXPECT_EQ(backend.ReadString(key, "Amount"), "1000");
  backend.DeleteKey("Software\\Maker\\Program");
  EXPECT_FALSE(backend.KeyExists(key));
  EXPECT_EQ(backend.ReadString(key, "Amount"), std::nullopt);
  EXPECT_EQ(backend.ReadInteger(key, "Periods"), std::nullopt);

  // Made anew, it holds only what is written now, under the names as
  // written first.
  backend.WriteReal(key, "rate", 6.5);
  EXPECT_EQ(backend.ReadReal(key, "Rate"), 6.5);
  EXPECT_EQ(backend.ReadString(key, "Amount"), std::nullopt);
  EXPECT_EQ(backend.ValueNames(key), std::vector<std::string>{"rate"});
  EXPECT_EQ(backend.SubKeyNames("SOFTWARE\\maker"), std::vector<std::string>{"Program"});

  // A value deleted under the key read last is gone; a sibling key stays.
  backend.WriteString("Software\\Maker\\Other", "Name", "x");
  backend.DeleteValue(key, "RATE");
  EXPECT_FALSE(backend.ValueExists(key, "rate"));
  EXPECT_TRUE(backend.KeyExists(key));
  EXPECT_EQ(backend.ReadString("Software\\Maker\\Other", "name"), "x");
}

}  // namespace
}  // namespace quandrel
