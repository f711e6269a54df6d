#include "formats/json_reader.h"

#include <gtest/gtest.h>

#include <string>

namespace tarnwick {
namespace {

TEST(JsonReaderTest, ReadsWhatShowWritesAndWhatAToolMakesOfIt) {
  const JsonValue value = ReadJson(
      " {\"format\":3,\"kind\":\"ship\",\"FL\":{\"label\":\"FLC\",\"value\":\"a\\\"\\\\\\/\"},"
      "\"E\":[{\"slot\":1,\"value\":-7},{}],\"n\":null,\"t\":true,\"f\":false,\"e\":[],"
      "\"o\":{}}\r\n");
  ASSERT_EQ(value.type, JsonValue::Type::kObject);
  ASSERT_EQ(value.members.size(), 9U);
  EXPECT_EQ(value.members[0].name, "format");  // members keep their order
  EXPECT_EQ(value.Find("format")->integer, 3);
  EXPECT_EQ(value.Find("kind")->text, "ship");
  EXPECT_EQ(value.Find("FL")->Find("value")->text, "a\"\\/");
  const JsonValue& slots = *value.Find("E");
  ASSERT_EQ(slots.items.size(), 2U);
  EXPECT_EQ(slots.items[0].Find("value")->integer, -7);
  EXPECT_EQ(slots.items[1].type, JsonValue::Type::kObject);
  EXPECT_EQ(value.Find("n")->type, JsonValue::Type::kNull);
  EXPECT_TRUE(value.Find("t")->truth);
  EXPECT_EQ(value.Find("f")->type, JsonValue::Type::kBool);
  EXPECT_FALSE(value.Find("f")->truth);
  EXPECT_EQ(value.Find("missing"), nullptr);
}

TEST(JsonReaderTest, TurnsEscapesIntoUtf8) {
  struct Case {
    std::string json;
    std::string text;
  };
  const Case cases[] = {
      {R"("\u0041\u00e9\u2591")", "A\xC3\xA9\xE2\x96\x91"},
      {R"("\ud83d\ude00")", "\xF0\x9F\x98\x80"},  // a surrogate pair: one code point
      {R"("\b\f\n\r\t")", "\b\f\n\r\t"},
      {R"("\u0000")", std::string(1, '\0')},
      {"\"\xE2\x96\x91\"", "\xE2\x96\x91"},  // UTF-8 as it is
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    EXPECT_EQ(ReadJson(c.json).text, c.text);
  }
}

TEST(JsonReaderTest, RefusesWhatIsNotJsonSayingWhere) {
  struct Case {
    std::string json;
    std::size_t at;
  };
  const Case cases[] = {
      {R"({"a":1)", 6},         // cut short
      {R"({"a":1,})", 7},       // a comma before the end
      {R"({"a":1 "b":2})", 7},  // no comma
      {R"({"a":1,"a":2})", 7},  // a name twice
      {R"({a:1})", 1},          // a name unquoted
      {R"([1.5])", 2},          // not whole
      {R"([1e3])", 2},
      {R"([01])", 3},  // a leading zero
      {R"([-])", 2},
      {R"([2147483649])", 10},  // larger than any field
      {R"(["a)", 3},            // a string left open, seen at its end
      {"[\"a\nb\"]", 3},        // a raw control character
      {R"(["\x"])", 3},         // an unknown escape
      {R"(["\u12G4"])", 6},
      {R"(["\udc00"])", 8},   // a low surrogate alone
      {R"(["\ud800x"])", 8},  // a high one alone
      {R"({"a":1} x)", 8},    // more after the value
      {R"(tru)", 0},
      {"", 0},
      {std::string(100, '['), 65},  // nested past any record
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    try {
      ReadJson(c.json);
      ADD_FAILURE() << "read";
    } catch (const JsonSyntaxError& error) {
      EXPECT_EQ(error.at, c.at) << error.what();
    }
  }
}

// A hostile object of many names is read whole, and a name given twice is still found at the
// place of its second coming, however far into the object (its speed is bench/'s to show).
TEST(JsonReaderTest, AnObjectOfManyNamesIsReadWholeAndANameTwiceIsFound) {
  constexpr int kNames = 200000;
  std::string json = "{";
  for (int i = 0; i < kNames; ++i)
    json += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
  const std::size_t last_at = json.size();
  const JsonValue value = ReadJson(json + "\"last\":-1}");
  ASSERT_EQ(value.members.size(), static_cast<std::size_t>(kNames) + 1);
  for (int i = 0; i < kNames; i += 997) {
    EXPECT_EQ(value.members[static_cast<std::size_t>(i)].name, "k" + std::to_string(i));
    EXPECT_EQ(value.members[static_cast<std::size_t>(i)].value.integer, i);
  }
  EXPECT_EQ(value.Find("last")->integer, -1);
  // The same name spelled with an escape is the same name.
  for (const std::string& twice : {std::string("\"k0\""), std::string("\"k\\u0031\""),
                                   "\"k" + std::to_string(kNames - 1) + "\""}) {
    SCOPED_TRACE(twice);
    try {
      ReadJson(json + twice + ":1}");
      ADD_FAILURE() << "read";
    } catch (const JsonSyntaxError& error) {
      EXPECT_EQ(error.at, last_at);
    }
  }
}

}  // namespace
}  // namespace tarnwick
