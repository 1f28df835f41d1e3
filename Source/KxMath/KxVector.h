// KxVector: the value type of the colour code. A short array of doubles with
// a colour type code; up to 8 values live inside the object, longer vectors
// share a reference-counted block copy-on-write.
#ifndef KXVECTOR_H
#define KXVECTOR_H

#include <algorithm>
#include <cstddef>
#include <cstdint>

class KxString;
class KxStream;

// Owning array of values; the count is the capacity and never changes.
template <class T>
class KxDataPtr {
public:
    explicit KxDataPtr(uint32_t count) : mCount(count), mValues(count ? new T[count] : nullptr) {}
    virtual ~KxDataPtr() { delete[] mValues; }
    KxDataPtr(const KxDataPtr&) = delete;
    KxDataPtr& operator=(const KxDataPtr&) = delete;

    uint32_t GetCount() const { return mCount; }
    T* GetValues() const { return mValues; }

protected:
    uint32_t mCount;
    T* mValues;
};

// The shared block: an owning array with an atomic reference count that
// starts at 1. Only AddRef/Delete change the count (full barrier).
template <class T>
class KxRefDataPtr : public KxDataPtr<T> {
public:
    explicit KxRefDataPtr(uint32_t count) : KxDataPtr<T>(count), mRefCount(new int32_t(1)) {}
    ~KxRefDataPtr() override { delete mRefCount; }

    // Adds n to the count and returns the result.
    int32_t AddRef(int32_t n = 1) { return __atomic_add_fetch(mRefCount, n, __ATOMIC_SEQ_CST); }
    int32_t GetRefCount() const { return __atomic_load_n(mRefCount, __ATOMIC_SEQ_CST); }
    // Drops one share; the last share destroys the block.
    void Delete()
    {
        if (__atomic_sub_fetch(mRefCount, 1, __ATOMIC_SEQ_CST) == 0)
            delete this;
    }
    // Copy on write, for the owner of one share: this block when nobody else
    // shares it, else a new block with a copy of the whole capacity, for
    // which the owner's share of this one is given up.
    KxRefDataPtr* MakeOwn()
    {
        // Adding one tells whether anybody else holds a share: alone, the
        // result is 2.
        if (AddRef() < 3) {
            AddRef(-1);
            return this;
        }
        KxRefDataPtr* own = new KxRefDataPtr(this->mCount);
        std::copy_n(this->mValues, this->mCount, own->mValues);
        Delete();
        Delete();
        return own;
    }

private:
    int32_t* mRefCount;
};

class KxVector;

// Abstract interface of a vector: the form in which vectors cross module
// boundaries. The order of the virtual functions is part of the interface.
class KxVectorData {
public:
    virtual ~KxVectorData() {}
    virtual KxVectorData& operator=(const KxVectorData& src) = 0;
    virtual int GetDim() const = 0;
    virtual void SetDim(int dim) = 0;
    virtual double operator()(int i) const = 0;
    virtual double& operator()(int i) = 0;
    virtual uint32_t GetType() const = 0;
    virtual void SetType(uint32_t type) = 0;
    virtual void SetValues(int n, ...) = 0;
    virtual void SetData(int n, const double* values) = 0;
    virtual void GetData(double* out) const = 0;
    virtual void Copy2V16(unsigned short* out, const KxVector& lo, const KxVector& hi) const = 0;
    virtual void SetV16(const unsigned short* in, const KxVector& lo, const KxVector& hi) = 0;
    virtual void Copy2V8(unsigned char* out, const KxVector& lo, const KxVector& hi) const = 0;
    virtual void SetV8(const unsigned char* in, const KxVector& lo, const KxVector& hi) = 0;
    virtual KxString GetString(const char* format = nullptr,
                               const char* separator = nullptr) const = 0;
    virtual void SetString(const KxString& text) = 0;
    virtual void Read(KxStream& stream) = 0;
    virtual void Write(KxStream& stream, const char* format = nullptr) const = 0;

protected:
    KxVectorData() {}
    KxVectorData(const KxVectorData&) {}
};

class KxVector : public KxVectorData {
public:
    enum { kInlineDim = 8 };

    KxVector(int dim = 0, uint32_t type = 0, const double* values = nullptr);
    KxVector(int dim, uint32_t type, double a, double b = 0.0, double c = 0.0, double d = 0.0);
    KxVector(const KxVectorData& src);
    KxVector(const KxVector& src);
    ~KxVector() override;

    KxVector& operator=(const KxVector& src);
    KxVectorData& operator=(const KxVectorData& src) override;

    // Element access
    int GetDim() const override { return mDim; }
    void SetDim(int dim) override;
    uint32_t GetType() const override { return mType; }
    void SetType(uint32_t type) override { mType = type; }
    double operator()(int i) const override;
    double& operator()(int i) override;
    double operator[](int i) const { return (*this)(i); }
    double& operator[](int i) { return (*this)(i); }
    // Unchecked access without copy on write: only for vectors the caller
    // has just created and owns alone.
    double Value(int i) const { return mData[i]; }
    double& Value(int i) { return mData[i]; }
    void SetValues(int n, ...) override;
    void SetData(int n, const double* values) override;
    void GetData(double* out) const override;

    // Makes the values this vector's own before a write (copy on write).
    void WriteAccess();
    // True while the values live inside the object.
    bool IsInline() const { return mBlock == nullptr; }
    // The number of vectors sharing the block (1 when inline).
    int32_t GetShareCount() const { return mBlock ? mBlock->GetRefCount() : 1; }
    const double* GetValuePtr() const { return mData; }

    // Arithmetic
    KxVector& operator+=(const KxVector& b);
    KxVector& operator*=(double x);
    KxVector PowSign(double p) const;
    double Distance(const KxVector& b) const;
    double DistanceSqr(const KxVector& b) const;

    // Ranged statistics and edits: a negative from means the first index,
    // a negative to the last; (-1, -1) covers the whole vector.
    double Length(int from = -1, int to = -1) const;
    double LengthSqr(int from = -1, int to = -1) const;
    double Sum(int from = -1, int to = -1) const;
    double Min(int from = -1, int to = -1) const;
    double Max(int from = -1, int to = -1) const;
    double AbsMax(int from = -1, int to = -1) const;
    double Average(int from = -1, int to = -1) const;
    void Fill(double x, int from = -1, int to = -1);
    void Limit(double lo, double hi, int from = -1, int to = -1);
    void Limit(const KxVector& lo, const KxVector& hi, int from = -1, int to = -1);

    // Interpolation on the positions 0, 1/(n-1), ..., 1
    double InterpolateValue(double x) const;
    double InterpolateIndex(double x) const;

    // Scaling to and from 8- and 16-bit integers
    void Copy2V16(unsigned short* out, const KxVector& lo, const KxVector& hi) const override;
    void SetV16(const unsigned short* in, const KxVector& lo, const KxVector& hi) override;
    void Copy2V8(unsigned char* out, const KxVector& lo, const KxVector& hi) const override;
    void SetV8(const unsigned char* in, const KxVector& lo, const KxVector& hi) override;

    // Text forms
    KxString GetString(const char* format = nullptr,
                       const char* separator = nullptr) const override;
    void SetString(const KxString& text) override;
    void Read(KxStream& stream) override;
    void Write(KxStream& stream, const char* format = nullptr) const override;

    friend bool operator==(const KxVector& a, const KxVector& b);

private:
    void ReleaseBlock();
    void CheckIndex(int i) const;
    // Maps (-1, -1) style ranges and checks them (IndexError).
    void MapRange(int& from, int& to) const;
    // The same for Min, Max, AbsMax and Average: DimMismatch when empty.
    void MapStatisticRange(int& from, int& to) const;

    KxRefDataPtr<double>* mBlock;
    double* mData;
    uint32_t mType;
    int32_t mDim;
    double mInline[kInlineDim];
};

KxVector operator+(const KxVector& a, const KxVector& b);
KxVector operator-(const KxVector& a, const KxVector& b);
KxVector operator*(const KxVector& v, double x);
KxVector operator*(double x, const KxVector& v);
KxVector MulElems(const KxVector& a, const KxVector& b);
KxVector DivElems(const KxVector& a, const KxVector& b, bool failOnZero = true);
bool operator==(const KxVector& a, const KxVector& b);
bool operator!=(const KxVector& a, const KxVector& b);

#endif
