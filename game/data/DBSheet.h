#pragma once
// The shape every sheet lookup shares (DBGun, DBMode, ...): the sheet's table, its ids, and
// row views created on first request and cached for the rest of the process.
//
//   class DBGun : public DBSheet<DBGun, DataGun> { public: static constexpr const char* mName = "Gun"; };
//   float damage = DBGun::Get(7).getDamage();
//
// Get() of an id the sheet lacks gives (and caches) a view without a row; reading from it is a
// logged data error. Callers that take ids from other data ask Contain() first.
#include <map>
#include <memory>
#include <vector>

#include "game/data/DBData.h"
#include "game/data/DataManager.h"

template <class Self, class Row>
class DBSheet {
 public:
  static const DBData* getDB() { return DataManager::getDBData(Self::mName); }

  static const std::vector<int>& getIds() {
    static const std::vector<int> none;
    const DBData* db = getDB();
    return db ? db->getIds() : none;
  }
  static int getCount() {
    const DBData* db = getDB();
    return db ? db->getCount() : 0;
  }
  static bool Contain(int id) {
    const DBData* db = getDB();
    return db && db->getData(id) != nullptr;
  }
  static const Row& Get(int id) {
    auto& cache = mCacheDatas();
    auto it = cache.find(id);
    if (it != cache.end()) return *it->second;
    const DBData* db = getDB();
    auto view = std::make_unique<Row>(db ? db->getData(id) : nullptr, db, id);
    const Row& ref = *view;
    // Views are only kept once the sheets are there, so an early miss does not stick.
    if (db) cache.emplace(id, std::move(view));
    else orphans().push_back(std::move(view));
    return ref;
  }
  static void clearCache() {
    mCacheDatas().clear();
    orphans().clear();
  }

 protected:
  static std::map<int, std::unique_ptr<Row>>& mCacheDatas() {
    static std::map<int, std::unique_ptr<Row>> cache;
    return cache;
  }

 private:
  static std::vector<std::unique_ptr<Row>>& orphans() {
    static std::vector<std::unique_ptr<Row>> views;
    return views;
  }
};
