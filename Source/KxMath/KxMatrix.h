// KxMatrix: matrix of doubles with a colour type code, values shared
// copy-on-write; the linear algebra of the colour code (products, inverse,
// pseudo-inverse, singular value decomposition).
#ifndef KXMATRIX_H
#define KXMATRIX_H

#include <cstdint>

#include "KxVector.h"

class KxString;
class KxProgress;

// Abstract interface of a matrix: the form in which matrices cross module
// boundaries. The order of the virtual functions is part of the interface.
class KxMatrixData {
public:
    virtual ~KxMatrixData() {}
    virtual KxMatrixData& operator=(const KxMatrixData& src) = 0;
    virtual int Height() const = 0;
    virtual int Width() const = 0;
    virtual void SetSize(int height, int width) = 0;
    virtual double operator()(int row, int col) const = 0;
    virtual double& operator()(int row, int col) = 0;
    virtual uint32_t GetType() const = 0;
    virtual void SetType(uint32_t type) = 0;
    virtual KxString GetString(const char* format = nullptr, int flags = 0) const = 0;
    virtual void SetString(const KxString& text, int flags = 0) = 0;

protected:
    KxMatrixData() {}
    KxMatrixData(const KxMatrixData&) {}
};

// Values are stored row by row. A colour matrix holds one colour per column.
class KxMatrix : public KxMatrixData {
public:
    // Flags of the text form.
    enum {
        kNoHeader = 1,   // no "height width type" header
        kLineBreaks = 2  // a line feed after the header and after each row
    };
    // Modes of Inv for a singular matrix.
    enum {
        kInvThrow = 0,    // SingularMatrixErr
        kInvEmpty = 1,    // the empty matrix
        kInvZeroRows = 2  // zero rows where no pivot was found
    };
    // Modes of PseudoInv.
    enum {
        kPseudoNormal = 0,  // normal equations
        kPseudoSVD = 1      // singular value decomposition
    };

    // New matrices are filled with zeros.
    KxMatrix(int height = 0, int width = 0, uint32_t type = 0);
    KxMatrix(const KxMatrix& src);
    KxMatrix(const KxMatrixData& src);
    ~KxMatrix() override;

    KxMatrix& operator=(const KxMatrix& src);
    KxMatrixData& operator=(const KxMatrixData& src) override;
    KxMatrix& operator=(const KxVectorData& src);

    int Height() const override { return mHeight; }
    int Width() const override { return mWidth; }
    uint32_t GetType() const override { return mType; }
    void SetType(uint32_t type) override { mType = type; }
    // First value for read-only use; null for an empty matrix.
    const double* Ptr() const { return mBlock ? mBlock->GetValues() : nullptr; }
    void SetSize(int height, int width) override;

    double operator()(int row, int col) const override;
    double& operator()(int row, int col) override;

    KxVector GetRowVector(int row) const;
    KxVector GetColVector(int col) const;
    void SetRowVector(int row, const KxVector& v);
    void SetColVector(int col, const KxVector& v);
    void SetValues(int height, int width, ...);
    void Fill(double x);
    void Unit();

    // Makes the values this matrix's own before a write (copy on write).
    void WriteAccess();
    // The number of matrices sharing the block (1 without a block).
    int32_t GetShareCount() const { return mBlock ? mBlock->GetRefCount() : 1; }

    KxMatrix Inv(int mode) const;
    KxMatrix PseudoInv(int mode, double tolerance, KxProgress* progress) const;
    void SVD(KxMatrix& u, KxMatrix& w, KxMatrix& v, KxProgress* progress) const;
    void svdcmp(KxMatrix& u, KxMatrix& w, KxMatrix& v, KxProgress* progress) const;
    int Pivot(int col) const;
    // sqrt(a^2 + b^2) without overflow or underflow.
    static double radius(double a, double b);

    KxString GetString(const char* format = nullptr, int flags = 0) const override;
    void SetString(const KxString& text, int flags = 0) override;

private:
    double* Values() { return mBlock ? mBlock->GetValues() : nullptr; }
    void CheckElement(int row, int col) const;
    void ReleaseBlock();

    KxRefDataPtr<double>* mBlock;
    uint32_t mType;
    int32_t mHeight;
    int32_t mWidth;
};

namespace KxMatrixInternal {
// The decomposition of svdcmp with a given limit of QR iterations per
// singular value (svdcmp allows 30).
void svdcmp(const KxMatrix& a, KxMatrix& u, KxMatrix& w, KxMatrix& v, KxProgress* progress,
            int maxIterations);
}  // namespace KxMatrixInternal

KxMatrix operator~(const KxMatrix& a);
KxMatrix operator*(const KxMatrix& a, const KxMatrix& b);
KxVector operator*(const KxMatrix& m, const KxVector& v);
KxMatrix operator!(const KxMatrix& a);
bool operator==(const KxMatrix& a, const KxMatrix& b);

#endif
