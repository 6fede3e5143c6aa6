#pragma once

class Userdata;

// What one purchase kind sells: the save value it adds to, how it is shown, and how it is paid.
// Bundle kinds are given away in a fixed number; the others cost gold and add one.
struct PurchaseKind {
    int kind;
    const char* saveKey;
    const char* picture;
    const char* namePicture;
    // The number one purchase adds to a bundle kind; 0 for a kind sold for gold.
    int bundle;
    // The good's number in the host's purchase data point.
    int dataPointGood;
    // The host's own data point for a bundle kind; 0 for a kind sold for gold.
    int bundleDataPoint;
    // The pack text ("package%d_content2") a bundle kind shows in place of a price.
    int textNumber;

    bool isBundle() const { return bundle > 0; }
};

class PurchaseKinds {
  public:
    static constexpr int FIRST = 1;
    static constexpr int LAST = 9;

    // Null for a number that is no purchase kind.
    static const PurchaseKind* find(int kind);
    // The save field the kind adds to; null for a number that is no purchase kind.
    static int* count(Userdata& save, int kind);
};
