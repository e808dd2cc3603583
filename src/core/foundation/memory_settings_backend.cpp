/*
 * Implements the settings backend as a tree of nodes in memory. Each node keeps its subkeys and
 * its values in maps keyed by the ASCII-lowered name, and each entry also holds the spelling it
 * was first written with. Lookups walk the path one component at a time. Find and FindOrCreate
 * remember the last key and its node, so repeated access under one key skips the walk, and
 * DeleteKey forgets that pair. Every mutator calls CheckWritable first and then appends to
 * m_changes only when something changed; a value write is always recorded.
 */
#include "core/foundation/memory_settings_backend.h"

namespace quandrel {

using settings_path::Folded;
using settings_path::FoldInto;
using settings_path::ForEachPart;
using settings_path::Split;

MemorySettingsBackend::MemorySettingsBackend() = default;
MemorySettingsBackend::~MemorySettingsBackend() = default;

// Each mutator calls this before touching anything. A refused write therefore leaves both the tree
// and the change list as they were.
void MemorySettingsBackend::CheckWritable() const {
  if (m_failWrites) {
    throw ESettingsError("The settings could not be written.");
  }
}

// Serves both the const and the non-const callers. It folds each component into one reused buffer
// and follows the child map. A missing component gives nullptr. An empty key visits no component
// and gives the root itself.
template <class NodeType>
NodeType* MemorySettingsBackend::FindIn(NodeType& root, std::string_view key) {
  NodeType* node = &root;
  std::string buffer;
  const bool found = ForEachPart(key, [&node, &buffer](std::string_view part) {
    auto it = node->children.find(FoldInto(part, buffer));
    if (it == node->children.end()) {
      return false;
    }
    node = it->second.get();
    return true;
  });
  return found ? node : nullptr;
}

// The cache only hits on a byte-for-byte equal key, so "A\b" and "a\B" each walk once even though
// they reach the same node. Only hits are remembered, so a missing key is walked again every time.
const MemorySettingsBackend::Node* MemorySettingsBackend::Find(std::string_view key) const {
  if (m_lastNode != nullptr && key == m_lastKey) {
    return m_lastNode;
  }
  const Node* node = FindIn(m_root, key);
  if (node != nullptr) {
    m_lastKey.assign(key);
    m_lastNode = node;
  }
  return node;
}

// Missing nodes are made with the component as given, stored under its folded form. For example,
// if "A\B" exists, FindOrCreate("a\b\C", true) adds the one node "C" and records one CreateKey for
// "a\b\C". When nothing new is made, nothing is recorded.
MemorySettingsBackend::Node& MemorySettingsBackend::FindOrCreate(std::string_view key, bool record) {
  if (m_lastNode != nullptr && key == m_lastKey) {
    return const_cast<Node&>(*m_lastNode);  // a node of m_root, which this object owns
  }
  Node* node = &m_root;
  bool created = false;
  std::string buffer;
  ForEachPart(key, [&node, &created, &buffer](std::string_view part) {
    const std::string_view folded = FoldInto(part, buffer);
    auto it = node->children.find(folded);
    if (it == node->children.end()) {
      auto fresh = std::make_unique<Node>();
      fresh->name = part;
      it = node->children.emplace(std::string(folded), std::move(fresh)).first;
      created = true;
    }
    node = it->second.get();
    return true;
  });
  // The pair is remembered even for a freshly made node, so the writes that follow under this key
  // skip the walk.
  m_lastKey.assign(key);
  m_lastNode = node;
  if (created && record) {
    m_changes.push_back({Change::Kind::CreateKey, std::string(key), {}});
  }
  return *node;
}

// The node comes through the cached Find, and the value name is compared in folded form.
const MemorySettingsBackend::Value* MemorySettingsBackend::FindValue(std::string_view key,
                                                                     std::string_view name) const {
  const Node* node = Find(key);
  if (node == nullptr) {
    return nullptr;
  }
  std::string buffer;
  auto it = node->values.find(FoldInto(name, buffer));
  return it == node->values.end() ? nullptr : &it->second;
}

bool MemorySettingsBackend::KeyExists(std::string_view key) const {
  return Find(key) != nullptr;
}

void MemorySettingsBackend::CreateKey(std::string_view key) {
  CheckWritable();
  FindOrCreate(key, true);
}

// Finds the parent from all but the last component and erases the last one from its children. The
// whole subtree goes with it through the unique_ptr. A missing parent or child records nothing.
void MemorySettingsBackend::DeleteKey(std::string_view key) {
  CheckWritable();
  std::vector<std::string> parts = Split(key);
  if (parts.empty()) {
    return;  // the hive itself is never removed
  }
  std::string last = parts.back();
  parts.pop_back();
  Node* parent = FindIn(m_root, settings_path::Join(parts));
  if (parent == nullptr) {
    return;
  }
  m_lastNode = nullptr;  // the key, or one below it, may be the one found last
  m_lastKey.clear();
  if (parent->children.erase(Folded(last)) > 0) {
    m_changes.push_back({Change::Kind::DeleteKey, std::string(key), {}});
  }
}

// Names come out in the order of the folded map keys, not in the order they were written, each in
// its first spelling.
std::vector<std::string> MemorySettingsBackend::SubKeyNames(std::string_view key) const {
  std::vector<std::string> names;
  if (const Node* node = Find(key)) {
    for (const auto& [folded, child] : node->children) {
      names.push_back(child->name);
    }
  }
  return names;
}

std::vector<std::string> MemorySettingsBackend::ValueNames(std::string_view key) const {
  std::vector<std::string> names;
  if (const Node* node = Find(key)) {
    for (const auto& [folded, value] : node->values) {
      names.push_back(value.name);
    }
  }
  return names;
}

bool MemorySettingsBackend::ValueExists(std::string_view key, std::string_view name) const {
  return FindValue(key, name) != nullptr;
}

SettingsValueType MemorySettingsBackend::ValueType(std::string_view key, std::string_view name) const {
  const Value* value = FindValue(key, name);
  if (value == nullptr) {
    return SettingsValueType::None;
  }
  // The indexes follow the order of the Data variant: int32, bool, double, string.
  switch (value->data.index()) {
    case 0:
      return SettingsValueType::Integer;
    case 1:
      return SettingsValueType::Boolean;
    case 2:
      return SettingsValueType::Real;
    default:
      return SettingsValueType::String;
  }
}

// Walks with FindIn rather than Find, so neither a hit nor a miss changes the remembered key. A
// missing key or value records nothing.
void MemorySettingsBackend::DeleteValue(std::string_view key, std::string_view name) {
  CheckWritable();
  Node* node = FindIn(m_root, key);
  if (node != nullptr && node->values.erase(Folded(name)) > 0) {
    m_changes.push_back({Change::Kind::DeleteValue, std::string(key), std::string(name)});
  }
}

std::optional<std::int32_t> MemorySettingsBackend::ReadInteger(std::string_view key,
                                                               std::string_view name) const {
  const Value* value = FindValue(key, name);
  if (value == nullptr) {
    return std::nullopt;
  }
  // A stored boolean reads as an integer too, true as 1 and false as 0.
  if (const auto* i = std::get_if<std::int32_t>(&value->data)) {
    return *i;
  }
  if (const auto* b = std::get_if<bool>(&value->data)) {
    return *b ? 1 : 0;
  }
  return std::nullopt;
}

std::optional<bool> MemorySettingsBackend::ReadBoolean(std::string_view key, std::string_view name) const {
  const Value* value = FindValue(key, name);
  if (value == nullptr) {
    return std::nullopt;
  }
  if (const auto* b = std::get_if<bool>(&value->data)) {
    return *b;
  }
  // Any non-zero integer reads as true, so a stored 2 gives true.
  if (const auto* i = std::get_if<std::int32_t>(&value->data)) {
    return *i != 0;
  }
  return std::nullopt;
}

std::optional<double> MemorySettingsBackend::ReadReal(std::string_view key, std::string_view name) const {
  const Value* value = FindValue(key, name);
  if (value == nullptr) {
    return std::nullopt;
  }
  // Only a stored double reads back; an integer is not widened to a real.
  if (const auto* d = std::get_if<double>(&value->data)) {
    return *d;
  }
  return std::nullopt;
}

std::optional<std::string> MemorySettingsBackend::ReadString(std::string_view key,
                                                             std::string_view name) const {
  const Value* value = FindValue(key, name);
  if (value == nullptr) {
    return std::nullopt;
  }
  if (const auto* s = std::get_if<std::string>(&value->data)) {
    return *s;
  }
  return std::nullopt;
}

// The key and its parents are made without a CreateKey record, so one write leaves exactly one
// WriteValue change. try_emplace keeps an existing entry with its first spelling and only replaces
// the data. The change carries that stored spelling, not the one passed in. Writing the same data
// again is still recorded.
void MemorySettingsBackend::Write(std::string_view key, std::string_view name, Data data) {
  CheckWritable();
  Node& node = FindOrCreate(key, false);
  auto [it, inserted] = node.values.try_emplace(Folded(name), Value{std::string(name), Data{}});
  it->second.data = std::move(data);
  m_changes.push_back({Change::Kind::WriteValue, std::string(key), it->second.name});
}

void MemorySettingsBackend::WriteInteger(std::string_view key, std::string_view name, std::int32_t value) {
  // The in_place_index picks the variant alternative by position, so the type the caller chose is
  // the one stored.
  Write(key, name, Data{std::in_place_index<0>, value});
}

void MemorySettingsBackend::WriteBoolean(std::string_view key, std::string_view name, bool value) {
  Write(key, name, Data{std::in_place_index<1>, value});
}

void MemorySettingsBackend::WriteReal(std::string_view key, std::string_view name, double value) {
  Write(key, name, Data{std::in_place_index<2>, value});
}

void MemorySettingsBackend::WriteString(std::string_view key, std::string_view name, std::string_view value) {
  Write(key, name, Data{std::in_place_index<3>, std::string(value)});
}

}  // namespace quandrel
