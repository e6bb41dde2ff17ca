/*
 * Checks how the memory limit of a mesh is chosen and how tables are charged against it. The limit
 * follows from the physical memory and the user's request; allocating, growing and releasing a
 * table then move memoryUsed by the table's bytes.
 */
#include "common/core/budget.h"

#include "support/console.h"

namespace zel::test {
namespace {

TEST(Budget, FollowsThePhysicalMemoryAndTheRequest) {
  struct Case {
    size_t physicalMB;
    int askedMB;
    size_t limitMB;
    const char *out, *err;
  };
  for (const Case& c : {
           Case{8192, -1, 4096, "", ""},
           Case{8192, 12000, 12000, "", ""},
           Case{8192, 20000, 8192, "",
                "\n  ## Warning: ZEL5_memOption_memSet: asking for 20000 MB of memory when only 8192 available.\n"},
           Case{0, -1, 800, "  Maximum memory set to default value: 800 MB.\n", ""},
       }) {
    ZEL5_Mesh mesh{};
    // The field serves as input and output: it holds the physical memory before the call and the
    // chosen limit after it.
    mesh.memoryLimit = c.physicalMB * kMegabyte;
    mesh.params.memLimitMB = c.askedMB;
    const Printed printed = capture([&] { ZEL5_memOption_memSet(&mesh); });
    EXPECT_EQ(mesh.memoryLimit, c.limitMB * kMegabyte);
    EXPECT_EQ(printed.out, c.out);
    EXPECT_EQ(printed.err, c.err);
  }
}

TEST(Budget, CountsTablesToTheByteAndRefusesTheNext) {
  ZEL5_Mesh mesh{};
  // Forty bytes hold exactly ten ints of four bytes. Growing from 4 to 10 must charge only the 24
  // added bytes, as 16 + 40 would exceed the limit.
  mesh.memoryLimit = 40;
  int* table = nullptr;
  ASSERT_TRUE(allocateTable(mesh, table, 4, "numbers"));
  table[3] = 7;
  ASSERT_TRUE(resizeTable(mesh, table, 10, "numbers"));
  EXPECT_EQ(table[9], 0);

  const Outcome refused = outcomeOf([&] { return resizeTable(mesh, table, 11, "numbers", OnRefusal::exitLine); });
  EXPECT_EQ(refused.result, 0);
  EXPECT_EQ(refused.err,
            "  ## Error: unable to allocate numbers.\n"
            "  ## Check the mesh size or increase maximal authorized memory with the -m option.\n");
  EXPECT_EQ(refused.out, "  Exit program.\n");
  // A refused growth leaves the old table, its contents and its charge in place.
  EXPECT_EQ(table[3], 7);
  EXPECT_EQ(mesh.memoryUsed, 40);

  releaseTable(mesh, table);
  EXPECT_EQ(mesh.memoryUsed, 0);
}

}  // namespace
}  // namespace zel::test
